/*
 * Records each drawing call as one draw_call at the end of m_calls, so a frame becomes a list in
 * the order it was drawn. Fields a primitive has no use for stay as a new draw_call has them, and
 * kind tells a reader which ones count. Only text_width answers at once, through m_measure.
 */
#include "game/runtime/draw_list.hpp"

namespace ml {

void draw_list::sprite(std::string_view name, int image, double x, double y, double opacity, double scale_x,
                       double scale_y)
{
    draw_call c;
    c.kind = draw_call::op::sprite;
    c.name = name;
    c.image = image;
    c.x = x;
    c.y = y;
    c.opacity = opacity;
    c.scale_x = scale_x;
    c.scale_y = scale_y;
    m_calls.push_back(std::move(c));
}

void draw_list::rect(double x1, double y1, double x2, double y2, colour col, double opacity, bool filled)
{
    draw_call c;
    c.kind = draw_call::op::rect;
    c.x = x1;
    c.y = y1;
    c.x2 = x2;
    c.y2 = y2;
    // Stored as four equal corners, the same field that texts use for their blend.
    c.colours = corner_colours::plain(col);
    c.opacity = opacity;
    c.filled = filled;
    m_calls.push_back(std::move(c));
}

void draw_list::round_rect(double x1, double y1, double x2, double y2, colour col, double opacity, bool filled)
{
    draw_call c;
    c.kind = draw_call::op::round_rect;
    c.x = x1;
    c.y = y1;
    c.x2 = x2;
    c.y2 = y2;
    c.colours = corner_colours::plain(col);
    c.opacity = opacity;
    c.filled = filled;
    m_calls.push_back(std::move(c));
}

void draw_list::text(std::string_view font, double x, double y, std::string_view text, double wrap, double sep,
                     const corner_colours& colours, double opacity)
{
    draw_call c;
    c.kind = draw_call::op::text;
    // The font shares the field that holds a sprite's name, so kind must be looked at first.
    c.name = font;
    c.x = x;
    c.y = y;
    c.text = text;
    c.wrap = wrap;
    c.sep = sep;
    c.colours = colours;
    c.opacity = opacity;
    m_calls.push_back(std::move(c));
}

void draw_list::text_centred(std::string_view font, double x, double y, std::string_view text,
                             const corner_colours& colours, double opacity)
{
    // The parameter text hides the method, hence this->. The call appends exactly one entry, which
    // back() then marks as centred.
    this->text(font, x, y, text, 0, 0, colours, opacity);
    m_calls.back().centred = true;
}

double draw_list::text_width(std::string_view font, std::string_view text) const
{
    // Without a measuring function each width is 0, so a layout built on it collapses.
    return m_measure ? m_measure(font, text) : 0;
}

} // namespace ml

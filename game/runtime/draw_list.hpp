#pragma once

#include "game/runtime/canvas.hpp"

#include <functional>
#include <string>
#include <vector>

namespace ml {

// One recorded canvas call. Unused fields keep their defaults.
struct draw_call {
    enum class op { sprite, rect, round_rect, text };
    op kind = op::sprite;
    std::string name; // sprite name, or font for text
    int image = 0;
    double x = 0;
    double y = 0;
    double x2 = 0;
    double y2 = 0;
    double opacity = 1;
    double scale_x = 1;
    double scale_y = 1;
    bool filled = false;
    std::string text;
    double wrap = 0;
    double sep = 0;
    corner_colours colours;
    bool literal = false; // text only: "#" is drawn as itself (an editing field shows what was typed)
    bool centred = false; // text only: x is the centre of each line
    bool operator==(const draw_call&) const = default;
};

// The canvas every back-end draws through: a tick records its frame as a
// list, which the headless driver prints and the SDL back-end presents only
// when it differs from the last one shown.
class draw_list final : public canvas {
public:
    void sprite(std::string_view name, int image, double x, double y, double opacity, double scale_x,
                double scale_y) override;
    void rect(double x1, double y1, double x2, double y2, colour c, double opacity, bool filled) override;
    void round_rect(double x1, double y1, double x2, double y2, colour c, double opacity, bool filled) override;
    void text(std::string_view font, double x, double y, std::string_view text, double wrap, double sep,
              const corner_colours& colours, double opacity) override;
    void text_centred(std::string_view font, double x, double y, std::string_view text, const corner_colours& colours,
                      double opacity) override;
    // Asks the back-end's measure; 0 until a back-end gives one.
    double text_width(std::string_view font, std::string_view text) const override;

    using measure = std::function<double(std::string_view font, std::string_view text)>;
    void set_measure(measure m) { m_measure = std::move(m); }

    void clear() { m_calls.clear(); }
    // Marks the text just recorded as literal.
    void mark_last_literal() { m_calls.back().literal = true; }
    const std::vector<draw_call>& calls() const { return m_calls; }

private:
    std::vector<draw_call> m_calls;
    measure m_measure;
};

} // namespace ml

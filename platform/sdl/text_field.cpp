/*
 * Editing as moves of two byte offsets into one string, the caret and the anchor, with the range
 * between them as the selection. Typing and both deletions go through erase_selection(), which
 * leaves the two offsets together.
 */
#include "platform/sdl/text_field.hpp"

#include "game/runtime/utf8.hpp"

namespace ml {

text_field::text_field(std::string text) : m_text(std::move(text))
{
    select_all();
}

void text_field::erase_selection()
{
    const std::size_t from = selection_start();
    m_text.erase(from, selection_end() - from);
    m_caret = m_anchor = from;
}

void text_field::type(std::string_view s)
{
    erase_selection();
    m_text.insert(m_caret, s);
    m_caret += s.size();
    m_anchor = m_caret;
}

void text_field::backspace()
{
    // With nothing selected, the anchor moves to select one character, so that one erase path
    // serves both cases.
    if (!has_selection()) {
        m_anchor = utf8::prev_char(m_text, m_caret);
    }
    erase_selection();
}

void text_field::erase_forward()
{
    if (!has_selection()) {
        m_anchor = utf8::next_char(m_text, m_caret);
    }
    erase_selection();
}

void text_field::left()
{
    // With bytes 1 to 3 selected, left() lands on 1 and right() on 3.
    m_caret = has_selection() ? selection_start() : utf8::prev_char(m_text, m_caret);
    m_anchor = m_caret;
}

void text_field::right()
{
    m_caret = has_selection() ? selection_end() : utf8::next_char(m_text, m_caret);
    m_anchor = m_caret;
}

void text_field::home()
{
    m_caret = m_anchor = 0;
}

void text_field::end()
{
    m_caret = m_anchor = m_text.size();
}

void text_field::select_all()
{
    m_anchor = 0;
    m_caret = m_text.size();
}

} // namespace ml

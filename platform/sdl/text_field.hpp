#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ml {

// The editing of the name prompt's field: UTF-8 text, a caret and a selection,
// moved by whole characters. It opens with all of its text selected, so that
// typing replaces the filled-in name instead of adding to it.
class text_field {
public:
    explicit text_field(std::string text);

    const std::string& text() const { return m_text; }
    // Byte offsets into text().
    std::size_t caret() const { return m_caret; }
    bool has_selection() const { return m_anchor != m_caret; }
    std::size_t selection_start() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    std::size_t selection_end() const { return m_anchor < m_caret ? m_caret : m_anchor; }

    // Typing and pasting replace the selection.
    void type(std::string_view s);
    // Delete the selection, or else the character before (after) the caret.
    void backspace();
    void erase_forward();
    // Moving the caret ends a selection: left and right stop at its edges.
    void left();
    void right();
    void home();
    void end();
    void select_all();

private:
    void erase_selection();

    std::string m_text;
    std::size_t m_caret = 0;
    std::size_t m_anchor = 0;
};

} // namespace ml

/*
 * Opens links, or only logs them in a replay, and runs the name prompt drawn over the game. A
 * prompt begins with open(), which either leaves it to an answer queued ahead or sets up m_edit,
 * the text field whose presence means the panel is showing. Window events then edit that field
 * until one of them closes it, which leaves the result in m_answer. The prompt stays open until
 * take_answer() hands that result over, once. Painting and look() only read this state, so the
 * host can call them at any time between events.
 */
#include "platform/sdl/sdl_services.hpp"

#include "platform/sdl/sdl_painter.hpp"
#include "platform/sdl/sdl_platform.hpp"
#include "platform/sdl/text_field.hpp"

#include <SDL.h>

#include <cstdio>

namespace ml {

namespace {

constexpr colour panel_blue{20, 28, 70};
constexpr colour field_dark{10, 14, 34};
constexpr colour silver{192, 192, 192};
constexpr colour white{255, 255, 255};
constexpr colour amber{242, 180, 90};

// An empty font name draws in the asset list's dialogue font.
const std::string dialogue_font;

// Panel layout in scene pixels.
constexpr double panel_l = 130, panel_t = 190, panel_r = 670, panel_b = 400;
constexpr double field_l = 160, field_t = 262, field_r = 640, field_b = 302;
// take() tests taps against these same edges that paint() draws, so moving a button here moves
// both.
constexpr double ok_l = 400, ok_r = 520, cancel_l = 530, cancel_r = 640, button_t = 330, button_b = 372;
// Half a blink of the caret.
constexpr std::uint64_t blink_ms = 500;

} // namespace

void sdl_links::open(std::string_view address)
{
    // Recorded before the replay check, so `opened` also lists the links a replay did not open.
    opened.emplace_back(address);
    if (replaying) {
        std::fprintf(stderr, "midnight-letters: a replay opens no links: %s\n", opened.back().c_str());
        return;
    }
    sdl_platform::open_link(std::string(address));
}

void sdl_prompt::open(std::string_view message, std::string_view filled)
{
    m_open = true;
    m_message = message;
    m_filled = filled;
    // An answer left from an earlier prompt must not answer this one.
    m_answer.reset();
    if (!m_answers.empty()) {
        return; // taken this tick, the panel never shown
    }
    // The filled-in name is selected: typing replaces it, an arrow key keeps it.
    m_edit.emplace(std::string(filled));
    m_composing.clear();
    // Counting from now makes the caret start lit.
    m_blink_from = SDL_GetTicks64();
    // The rectangle tells the input method where the text is being typed, so it is given in output
    // pixels, not scene pixels.
    const SDL_FRect f = m_painter.scene_rect(field_l, field_t, field_r, field_b);
    SDL_Rect input_rect{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w), static_cast<int>(f.h)};
    SDL_SetTextInputRect(&input_rect);
    SDL_StartTextInput();
}

// No value means cancelled and gives back m_filled, while an empty string is an answer of its own.
// `typed` is a copy, so resetting m_edit does not take the text away. m_open stays true until
// take_answer() collects the result.
void sdl_prompt::close(std::optional<std::string> typed)
{
    m_answer = typed ? std::move(*typed) : m_filled;
    m_edit.reset();
    m_composing.clear();
    SDL_StopTextInput();
}

std::optional<std::string> sdl_prompt::take_answer()
{
    if (!m_open) {
        return std::nullopt;
    }
    // An answer already given in the panel goes first, and the queued one is kept for the next
    // prompt.
    if (!m_answer && !m_answers.empty()) {
        if (is_showing()) {
            // Called to take the panel down and stop text input; the filled-in name it stores is
            // replaced just below.
            close(std::nullopt);
        }
        m_answer = std::move(m_answers.front());
        m_answers.pop_front();
    }
    if (!m_answer) {
        return std::nullopt;
    }
    m_open = false;
    // Moving out of an optional leaves it holding an emptied string, so without the reset below
    // has_answer() would stay true.
    std::optional<std::string> a = std::move(m_answer);
    m_answer.reset();
    return a;
}

void sdl_prompt::take(const SDL_Event& e, std::optional<SDL_FPoint> at)
{
    if (!m_edit) {
        return;
    }
    // close() destroys the field this refers to, so nothing may use `edit` after a branch has
    // called it.
    text_field& edit = *m_edit;
    switch (e.type) {
    case SDL_TEXTINPUT:
        edit.type(e.text.text);
        m_composing.clear();
        m_blink_from = SDL_GetTicks64();
        break;
    // Text still being composed is kept out of the field and replaced whole by each event; it
    // enters the field only as SDL_TEXTINPUT.
    case SDL_TEXTEDITING: m_composing = e.edit.text; break;
    case SDL_KEYDOWN: {
        const SDL_Keycode k = e.key.keysym.sym;
        const bool ctrl = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
        // Each key starts the blink afresh, so the caret is visible while it moves.
        m_blink_from = SDL_GetTicks64();
        if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
            close(edit.text());
        } else if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
            close(std::nullopt);
        } else if (k == SDLK_BACKSPACE) {
            edit.backspace();
        } else if (k == SDLK_DELETE) {
            edit.erase_forward();
        } else if (k == SDLK_LEFT) {
            edit.left();
        } else if (k == SDLK_RIGHT) {
            edit.right();
        } else if (k == SDLK_HOME) {
            edit.home();
        } else if (k == SDLK_END) {
            edit.end();
        } else if (ctrl && k == SDLK_a) {
            edit.select_all();
        } else if (ctrl && k == SDLK_v && SDL_HasClipboardText()) {
            char* clip = SDL_GetClipboardText();
            std::string pasted(clip);
            SDL_free(clip);
            // The field is a single line: a pasted "Ann\r\nLee" becomes "AnnLee".
            std::erase_if(pasted, [](char c) { return c == '\n' || c == '\r'; });
            edit.type(pasted);
        }
        break;
    }
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERUP:
        // The edges count as part of the button. A tap at x 525 falls between OK and Cancel and
        // does nothing, as does an event without a position.
        if (at && at->y >= button_t && at->y <= button_b && at->x >= ok_l && at->x <= ok_r) {
            close(edit.text());
        } else if (at && at->y >= button_t && at->y <= button_b && at->x >= cancel_l && at->x <= cancel_r) {
            close(std::nullopt);
        }
        break;
    default: break;
    }
}

bool sdl_prompt::caret_on(std::uint64_t now_ms) const
{
    // Lit for the first 500 ms, dark for the next: at 1200 ms, 1200 / 500 is 2, which is even, so
    // it is lit. now_ms must not be earlier than m_blink_from, as the unsigned difference would
    // wrap.
    return ((now_ms - m_blink_from) / blink_ms) % 2 == 0;
}

double sdl_prompt::ms_to_blink(std::uint64_t now_ms) const
{
    // At 1200 ms this gives 500 - 200 = 300. The result runs from 1 to 500 and is never 0, so a
    // host that sleeps on it does not spin.
    return static_cast<double>(blink_ms - (now_ms - m_blink_from) % blink_ms);
}

std::string sdl_prompt::look(std::uint64_t now_ms) const
{
    if (!m_edit) {
        return {};
    }
    // The zero characters keep the parts distinct: "ab" with nothing composed differs from "a"
    // with "b" being composed.
    return m_edit->text() + '\0' + m_composing + '\0' + std::to_string(m_edit->caret()) + ' ' +
           std::to_string(m_edit->selection_start()) + ' ' + std::to_string(m_edit->selection_end()) +
           (caret_on(now_ms) ? " on" : " off");
}

void sdl_prompt::paint(SDL_Renderer* renderer, std::uint64_t now_ms)
{
    if (!m_edit) {
        return;
    }
    const text_field& edit = *m_edit;
    const std::string& text = edit.text();
    const std::size_t caret = edit.caret();
    draw_list panel;
    const auto crossed = corner_colours::crossed(white, silver);
    panel.rect(0, 0, 800, 600, colour{0, 0, 0}, 0.45, true);
    panel.round_rect(panel_l, panel_t, panel_r, panel_b, panel_blue, 0.94, true);
    panel.round_rect(panel_l, panel_t, panel_r, panel_b, silver, 1, false);
    panel.text(dialogue_font, panel_l + 30, panel_t + 26, m_message, 0, 0, crossed, 1);
    panel.round_rect(field_l, field_t, field_r, field_b, field_dark, 1, true);
    panel.round_rect(field_l, field_t, field_r, field_b, amber, 1, false);
    // Keep the caret in view: a long name scrolls left inside the field.
    const double before = m_painter.measure(dialogue_font, text.substr(0, caret));
    // 480 wide less 28 leaves 452. With 500 of text before the caret the shift is 48, so the text
    // starts at 124 and the caret stands at 624, 16 short of the right edge.
    const double room = field_r - field_l - 28;
    const double shift = before > room ? before - room : 0;
    const double tx = field_l + 12 - shift;
    draw_list field;
    if (edit.has_selection()) {
        // Both ends are measured from the start of the text and moved by tx, so the highlight
        // scrolls with the letters.
        const double from = tx + m_painter.measure(dialogue_font, text.substr(0, edit.selection_start()));
        const double to = tx + m_painter.measure(dialogue_font, text.substr(0, edit.selection_end()));
        field.rect(from, field_t + 7, to, field_b - 7, amber, 0.45, true);
    }
    // The composed text is shown at the caret as if already typed, and the caret is drawn after
    // it.
    field.text(dialogue_font, tx, field_t + 9, text.substr(0, caret) + m_composing + text.substr(caret), 0, 0,
               corner_colours::plain(white), 1);
    field.mark_last_literal();
    const double caret_x = tx + before + m_painter.measure(dialogue_font, m_composing);
    if (caret_on(now_ms)) {
        field.rect(caret_x, field_t + 8, caret_x + 2, field_b - 8, amber, 1, true);
    }
    panel.round_rect(ok_l, button_t, ok_r, button_b, colour{46, 61, 107}, 1, true);
    panel.round_rect(ok_l, button_t, ok_r, button_b, amber, 1, false);
    panel.text(dialogue_font, ok_l + 46, button_t + 10, "OK", 0, 0, crossed, 1);
    panel.round_rect(cancel_l, button_t, cancel_r, button_b, colour{46, 61, 107}, 1, true);
    panel.round_rect(cancel_l, button_t, cancel_r, button_b, silver, 1, false);
    panel.text(dialogue_font, cancel_l + 22, button_t + 10, "Cancel", 0, 0, crossed, 1);
    panel.text(dialogue_font, panel_l + 30, button_t + 10, "Enter: OK   Esc: Cancel", 0, 0,
               corner_colours::plain(silver), 0.8);

    // The panel goes first, since the field's text must land on top of its dark background.
    m_painter.paint(panel.calls());
    // The name scrolls inside the field and never spills past its edges.
    const SDL_FRect f = m_painter.scene_rect(field_l + 4, field_t, field_r - 4, field_b);
    const SDL_Rect clip{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w), static_cast<int>(f.h)};
    SDL_RenderSetClipRect(renderer, &clip);
    // paint() sets a clip of its own, which would replace the one just set for the field.
    m_painter.paint_unclipped(field.calls());
    // SDL keeps a clip until it is changed, so leaving it would cut off whatever is drawn next.
    SDL_RenderSetClipRect(renderer, nullptr);
}

} // namespace ml

#include "platform/sdl/sdl_services.hpp"

#include "platform/sdl/sdl_painter.hpp"
#include "platform/sdl/text_field.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/sdl/web/web_page.hpp"
#endif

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
constexpr double ok_l = 400, ok_r = 520, cancel_l = 530, cancel_r = 640, button_t = 330, button_b = 372;

} // namespace

void sdl_links::open(std::string_view address)
{
    opened.emplace_back(address);
    const std::string a(address);
#ifdef __EMSCRIPTEN__
    // A new tab that cannot reach back into the game's page.
    web_page::open_link(a);
    return;
#endif
    if (SDL_OpenURL(a.c_str()) != 0) {
        std::fprintf(stderr, "midnight-letters: cannot open %s: %s\n", a.c_str(), SDL_GetError());
    }
}

void sdl_prompt::draw(std::string_view message, const text_field& edit, const std::string& composing, bool caret_on)
{
    const std::string& text = edit.text();
    const std::size_t caret = edit.caret();
    draw_list panel;
    const auto crossed = corner_colours::crossed(white, silver);
    panel.rect(0, 0, 800, 600, colour{0, 0, 0}, 0.45, true);
    panel.round_rect(panel_l, panel_t, panel_r, panel_b, panel_blue, 0.94, true);
    panel.round_rect(panel_l, panel_t, panel_r, panel_b, silver, 1, false);
    panel.text(dialogue_font, panel_l + 30, panel_t + 26, message, 0, 0, crossed, 1);
    panel.round_rect(field_l, field_t, field_r, field_b, field_dark, 1, true);
    panel.round_rect(field_l, field_t, field_r, field_b, amber, 1, false);
    // Keep the caret in view: a long name scrolls left inside the field.
    const double before = m_painter.measure(dialogue_font, text.substr(0, caret));
    const double room = field_r - field_l - 28;
    const double shift = before > room ? before - room : 0;
    const double tx = field_l + 12 - shift;
    draw_list field;
    if (edit.has_selection()) {
        const double from = tx + m_painter.measure(dialogue_font, text.substr(0, edit.selection_start()));
        const double to = tx + m_painter.measure(dialogue_font, text.substr(0, edit.selection_end()));
        field.rect(from, field_t + 7, to, field_b - 7, amber, 0.45, true);
    }
    field.text(dialogue_font, tx, field_t + 9, text.substr(0, caret) + composing + text.substr(caret), 0, 0,
               corner_colours::plain(white), 1);
    field.mark_last_literal();
    const double caret_x = tx + before + m_painter.measure(dialogue_font, composing);
    if (caret_on) {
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

    m_painter.update_layout();
    m_painter.clear();
    m_painter.paint(m_frame());
    m_painter.paint(panel.calls());
    // The name scrolls inside the field and never spills past its edges.
    const SDL_FRect f = m_painter.scene_rect(field_l + 4, field_t, field_r - 4, field_b);
    const SDL_Rect clip{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w), static_cast<int>(f.h)};
    SDL_RenderSetClipRect(m_renderer, &clip);
    m_painter.paint_unclipped(field.calls());
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_RenderPresent(m_renderer);
}

std::string sdl_prompt::ask(std::string_view message, std::string_view filled)
{
    if (!m_answers.empty()) {
        std::string answer = std::move(m_answers.front());
        m_answers.pop_front();
        return answer;
    }
    // The filled-in name is selected: typing replaces it, an arrow key keeps it.
    text_field edit{std::string(filled)};
    std::string composing;
    const SDL_FRect f = m_painter.scene_rect(field_l, field_t, field_r, field_b);
    SDL_Rect input_rect{static_cast<int>(f.x), static_cast<int>(f.y), static_cast<int>(f.w), static_cast<int>(f.h)};
    SDL_SetTextInputRect(&input_rect);
    SDL_StartTextInput();
    int frames = 0;
    std::string result(filled);
    bool done = false;
    while (!done) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0 && !done) {
            switch (e.type) {
            case SDL_QUIT:
                quit_requested = true;
                done = true;
                break;
            case SDL_TEXTINPUT:
                edit.type(e.text.text);
                composing.clear();
                break;
            case SDL_TEXTEDITING: composing = e.edit.text; break;
            case SDL_KEYDOWN: {
                const SDL_Keycode k = e.key.keysym.sym;
                const bool ctrl = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
                if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                    result = edit.text();
                    done = true;
                } else if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
                    done = true;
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
                    std::erase_if(pasted, [](char c) { return c == '\n' || c == '\r'; });
                    edit.type(pasted);
                }
                frames = 0;
                break;
            }
            case SDL_MOUSEBUTTONUP:
            case SDL_FINGERUP: {
                float px = 0;
                float py = 0;
                if (e.type == SDL_MOUSEBUTTONUP) {
                    if (e.button.which == SDL_TOUCH_MOUSEID) {
                        break;
                    }
                    px = static_cast<float>(e.button.x);
                    py = static_cast<float>(e.button.y);
                    int ww = 0, wh = 0, ow = 0, oh = 0;
                    SDL_GetWindowSize(SDL_RenderGetWindow(m_renderer), &ww, &wh);
                    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
                    if (ww > 0 && wh > 0) {
                        px *= static_cast<float>(ow) / static_cast<float>(ww);
                        py *= static_cast<float>(oh) / static_cast<float>(wh);
                    }
                } else {
                    int ow = 0, oh = 0;
                    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
                    px = e.tfinger.x * static_cast<float>(ow);
                    py = e.tfinger.y * static_cast<float>(oh);
                }
                const SDL_FPoint p = m_painter.to_scene(px, py);
                if (p.y >= button_t && p.y <= button_b && p.x >= ok_l && p.x <= ok_r) {
                    result = edit.text();
                    done = true;
                } else if (p.y >= button_t && p.y <= button_b && p.x >= cancel_l && p.x <= cancel_r) {
                    done = true;
                }
                break;
            }
            default: break;
            }
        }
        if (!done) {
            draw(message, edit, composing, (frames / 30) % 2 == 0);
            ++frames;
            SDL_Delay(16);
        }
    }
    SDL_StopTextInput();
    return result;
}

} // namespace ml

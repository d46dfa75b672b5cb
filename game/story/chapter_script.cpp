/*
 * Answers lookups in a loaded chapter script by frame or label, and joins a text's pieces with the
 * player's name.
 */
#include "game/story/chapter_script.hpp"

namespace ml {

std::string story_text::render(const std::string& player_name) const
{
    std::string out;
    for (const piece& p : pieces) {
        out += p.is_name ? player_name : p.fixed;
    }
    return out;
}

namespace {
// Gives a pointer into the map, or nullptr when the frame has no entry; it holds only as long as
// that entry stays in the script.
template <class M> auto* lookup(const M& m, int frame)
{
    const auto it = m.find(frame);
    return it == m.end() ? nullptr : &it->second;
}
} // namespace

const frame_entry* chapter_script::tap_at(int frame) const
{
    return lookup(taps, frame);
}

const reply_frame* chapter_script::reply_at(int frame) const
{
    return lookup(replies, frame);
}

const choice_point* chapter_script::choice_at(int frame) const
{
    return lookup(choices, frame);
}

std::optional<int> chapter_script::frame_of_label(const std::string& label) const
{
    // "@harbour" and "harbour" find the same frame.
    const auto it = labels.find(label.starts_with("@") ? label.substr(1) : label);
    return it == labels.end() ? std::nullopt : std::optional<int>(it->second);
}

int chapter_script::line_of_frame(int frame) const
{
    // The tap entry wins when a frame has both a tap and a reply.
    if (const frame_entry* e = tap_at(frame)) {
        return e->source_line;
    }
    const reply_frame* r = reply_at(frame);
    return r == nullptr ? 0 : r->source_line;
}

} // namespace ml

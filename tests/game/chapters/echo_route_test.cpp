// Plays whole games through the command driver, as a player would, and reads
// back the echo lines: each must show the case that the choices made before it
// call for.

#include "app/json_writer.hpp"
#include "game/story/echo.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ml::test {

namespace {

// The options pressed, chapter by chapter, in frame order.
using route_picks = std::map<std::string, std::string>;

const route_picks first_options{{"chapter_02", "a"}, {"chapter_03", "a"}, {"chapter_04", "aa"},
                                {"chapter_06", "a"}, {"chapter_07", "a"}, {"chapter_08", "a"}};
const route_picks second_options{{"chapter_02", "b"}, {"chapter_03", "b"}, {"chapter_04", "bb"},
                                 {"chapter_06", "b"}, {"chapter_07", "b"}, {"chapter_08", "b"}};
// Kiss, then "Not sure." and "Yes!": Chris's love runs 1, 0, 1.
const route_picks kiss_then_mixed{{"chapter_02", "a"}, {"chapter_03", "b"}, {"chapter_04", "bb"},
                                  {"chapter_06", "c"}, {"chapter_07", "b"}, {"chapter_08", "a"}};
// Reject, then "Yes!" and "No...": -1, 0, -1; and a flirt with Isaac.
const route_picks reject_then_mixed{{"chapter_02", "b"}, {"chapter_03", "a"}, {"chapter_04", "aa"},
                                    {"chapter_06", "b"}, {"chapter_07", "a"}, {"chapter_08", "b"}};

const std::vector<std::pair<const char*, const route_picks*>> routes{
    {"first options", &first_options},
    {"second options", &second_options},
    {"kiss then mixed", &kiss_then_mixed},
    {"reject then mixed", &reject_then_mixed},
};

// Each echo line, and the case it must show on each route above, in that
// order: the condition as the script writes it, or "else".
struct echo_expectation {
    const char* chapter;
    int frame;
    std::vector<const char*> shown;
};

const echo_expectation expected[] = {
    // The harbour, answered that night and then by Chris himself.
    {"chapter_02", 43, {"else", "temp_choice == 1", "else", "temp_choice == 1"}},
    {"chapter_02", 47, {"else", "temp_choice == 1", "else", "temp_choice == 1"}},
    {"chapter_04", 16, {"chris_love >= 1", "chris_love <= -1", "chris_love >= 1", "chris_love <= -1"}},
    // The harbour again at the fundraiser: a free raffle ticket after the kiss.
    {"chapter_03", 5, {"chris_love >= 1", "else", "chris_love >= 1", "else"}},
    // Helping Peter: Adam's goodbye, the race's start and results, Peter's
    // sandwich, the jar, the library and the letter's close.
    {"chapter_03", 21, {"else", "temp_choice == 1", "temp_choice == 1", "else"}},
    {"chapter_03", 22, {"else", "temp_choice == 1", "temp_choice == 1", "else"}},
    {"chapter_03", 23, {"else", "temp_choice == 1", "temp_choice == 1", "else"}},
    {"chapter_03", 25, {"else", "temp_choice == 1", "temp_choice == 1", "else"}},
    {"chapter_03", 26, {"else", "temp_choice == 1", "temp_choice == 1", "else"}},
    {"chapter_03", 44, {"else", "temp_choice == 1", "temp_choice == 1", "else"}},
    {"chapter_03", 47, {"else", "temp_choice == 1", "temp_choice == 1", "else"}},
    // Revision, then the winter ball in the letter's close and at the party.
    {"chapter_04", 8, {"else", "temp_choice == 1", "temp_choice == 1", "else"}},
    {"chapter_04", 38, {"else", "temp_choice == 1", "temp_choice == 1", "else"}},
    {"chapter_04", 40, {"else", "temp_choice == 1", "temp_choice == 1", "else"}},
    // The winter ball, as it went: danced, friends more or less, or not gone.
    {"chapter_05", 2, {"chris_love >= 2", "chris_love <= -2", "else", "else"}},
    // Sophia's present.
    {"chapter_06", 49, {"else", "temp_choice == 1", "temp_choice == 2", "temp_choice == 1"}},
    // Isaac on the roof, then at the party and in the kitchen.
    {"chapter_07", 32, {"else", "temp_choice == 1", "temp_choice == 1", "else"}},
    {"chapter_07", 47, {"else", "temp_choice == 1", "temp_choice == 1", "else"}},
    {"chapter_08", 40, {"isaac_love >= 1", "else", "else", "isaac_love >= 1"}},
    {"chapter_10", 27, {"isaac_love >= 1", "else", "else", "isaac_love >= 1"}},
    // The harbour and the ball on the hospital phone; then the midnight call too.
    {"chapter_08", 9, {"chris_love >= 2", "chris_love <= -2", "else", "else"}},
    {"chapter_08", 41, {"else", "temp_choice == 1", "else", "temp_choice == 1"}},
    {"chapter_09", 36, {"chris_love >= 1", "else", "chris_love >= 1", "else"}},
    {"chapter_10", 20, {"chris_love >= 3", "chris_love <= -3", "chris_love >= 1", "else"}},
};

const chapter_script& script_named(const std::string& object)
{
    for (const chapter_script& s : real_content().chapters.scripts) {
        if (s.object_name == object) {
            return s;
        }
    }
    ADD_FAILURE() << "no script " << object;
    return real_content().chapters.scripts.front();
}

// The value of a "key":value pair in a JSON line, up to the next comma or brace.
std::string field_of(const std::string& json, const std::string& key)
{
    const std::string marker = "\"" + key + "\":";
    const std::size_t at = json.find(marker);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t start = at + marker.size();
    std::size_t end = start;
    if (json[start] == '"') {
        for (end = start + 1; end < json.size() && json[end] != '"'; ++end) {
            end += json[end] == '\\' ? 1 : 0;
        }
        return json.substr(start, end + 1 - start);
    }
    while (end < json.size() && json[end] != ',' && json[end] != '}') {
        ++end;
    }
    return json.substr(start, end - start);
}

std::string quoted(const std::string& text)
{
    json_writer j;
    j.string(text);
    return j.str();
}

// A new game from the main menu to the deluxe screen, driven by commands
// alone. Returns what the box showed after each frame's entry ran, as the
// driver's JSON text, by chapter object and frame.
std::map<std::pair<std::string, int>, std::string> play_through(const route_picks& picks)
{
    game_session g;
    std::map<std::pair<std::string, int>, std::string> shown;
    g.run("scene myroom_mainmenu");
    g.run("tap button_newgame");
    std::map<std::string, std::size_t> choices_made;
    for (int guard = 0; guard < 2000; ++guard) {
        const std::string state = g.run("state");
        if (field_of(state, "scene") == "\"myroom_deluxe\"") {
            return shown;
        }
        const std::string object = field_of(state, "object");
        const chapter_script& s = script_named(object.substr(1, object.size() - 2));
        const int frame = std::stoi(field_of(state, "current_frame"));
        const frame_entry* entry = s.tap_at(frame);
        if (entry == nullptr && s.reply_at(frame) != nullptr) {
            g.run("tick 1"); // the reply is on its way
            continue;
        }
        if (entry == nullptr) {
            ADD_FAILURE() << s.object_name << " frame " << frame << " has no entry to tap";
            return shown;
        }
        switch (entry->type) {
        case frame_entry::kind::choice: {
            const std::string& letters = picks.at(s.object_name);
            const char letter = letters.at(choices_made[s.object_name]++);
            g.run("tap 400 60");
            g.run(std::string("tap button_choice_") + letter);
            g.run("tick 10");
            break;
        }
        case frame_entry::kind::look_chooser:
            g.run("tap 400 60");
            g.run("tap button_confirm_look");
            break;
        case frame_entry::kind::name_prompt:
            g.run("answer Zephyrine Quill");
            g.run("tap 400 60");
            break;
        default:
            g.run("tap 400 60");
            shown[{s.object_name, frame}] = field_of(g.run("state"), "dialogue");
            break;
        }
    }
    ADD_FAILURE() << "the route never reached the deluxe screen";
    return shown;
}

} // namespace

TEST(echo_routes, every_echo_shows_the_case_its_earlier_choices_call_for)
{
    std::set<std::pair<std::string, std::string>> cases_seen;
    for (std::size_t r = 0; r < routes.size(); ++r) {
        SCOPED_TRACE(routes[r].first);
        const auto shown = play_through(*routes[r].second);
        if (HasFailure()) {
            return;
        }
        for (const echo_expectation& e : expected) {
            const story_line& line = script_named(e.chapter).tap_at(e.frame)->line;
            const std::string want = e.shown.at(r);
            const story_text* text = want == "else" ? &line.text : nullptr;
            for (const echo_case& c : line.echoes) {
                text = describe(c) == want ? &c.text : text;
            }
            ASSERT_NE(text, nullptr) << e.chapter << " frame " << e.frame << " has no case " << want;
            EXPECT_EQ(shown.at({e.chapter, e.frame}), quoted(text->render("Zephyrine Quill")))
                << e.chapter << " frame " << e.frame << " should show its case " << want;
            cases_seen.insert({std::string(e.chapter) + " " + std::to_string(e.frame), want});
        }
    }

    // Every echo of the game is held to a route here, and every one of its
    // conditions is met on at least one of them.
    std::size_t echoes = 0;
    for (const chapter_script& s : real_content().chapters.scripts) {
        for (const auto& [frame, entry] : s.taps) {
            if (entry.line.echoes.empty()) {
                continue;
            }
            ++echoes;
            for (const echo_case& c : entry.line.echoes) {
                EXPECT_TRUE(cases_seen.contains({s.object_name + " " + std::to_string(frame), describe(c)}))
                    << s.object_name << " frame " << frame << ": no route shows its case " << describe(c);
            }
        }
    }
    EXPECT_EQ(echoes, std::size(expected));
}

} // namespace ml::test

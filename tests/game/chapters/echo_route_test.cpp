// Plays whole games through the command driver, as a player would, and reads
// back the echo lines: each must show the case that the choices made before it
// call for.

#include "app/json_text.hpp"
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

// The option pressed at each choice, by the choice's label.
using route_picks = std::map<std::string, char>;

const route_picks first_options{{"harbour", 'a'}, {"help_peter", 'a'}, {"revision", 'a'},     {"winter_ball", 'a'},
                                {"present", 'a'}, {"isaac_song", 'a'}, {"midnight_call", 'a'}};
const route_picks second_options{{"harbour", 'b'}, {"help_peter", 'b'}, {"revision", 'b'},     {"winter_ball", 'b'},
                                 {"present", 'b'}, {"isaac_song", 'b'}, {"midnight_call", 'b'}};
// Kiss, then "Not sure." and "Yes!": Chris's love runs 1, 0, 1.
const route_picks kiss_then_mixed{{"harbour", 'a'}, {"help_peter", 'b'}, {"revision", 'b'},     {"winter_ball", 'b'},
                                  {"present", 'c'}, {"isaac_song", 'b'}, {"midnight_call", 'a'}};
// Reject, then "Yes!" and "No...": -1, 0, -1; and a flirt with Isaac.
const route_picks reject_then_mixed{{"harbour", 'b'}, {"help_peter", 'a'}, {"revision", 'a'},     {"winter_ball", 'a'},
                                    {"present", 'b'}, {"isaac_song", 'a'}, {"midnight_call", 'b'}};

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

const char* const no_peter = "choice help_peter == \"No\"";
const char* const lost = "choice revision == \"I'm lost\"";
const char* const not_sure = "choice winter_ball == \"Not sure.\"";
const char* const to_bed = "choice isaac_song == \"Go to bed\"";
const char* const scarf = "choice present == \"Laurices\"";
const char* const sweets = "choice present == \"Candy Shop\"";
const char* const said_no = "choice midnight_call == \"No...\"";
const char* const triangle = "isaac_love >= 1 and chris_love >= 2";

const echo_expectation expected[] = {
    // The harbour, answered that night and then by Chris himself.
    {"chapter_02", 43, {"else", "choice harbour == \"Reject\"", "else", "choice harbour == \"Reject\""}},
    {"chapter_02", 47, {"else", "choice harbour == \"Reject\"", "else", "choice harbour == \"Reject\""}},
    {"chapter_04", 16, {"chris_love >= 1", "chris_love <= -1", "chris_love >= 1", "chris_love <= -1"}},
    // The harbour again at the fundraiser: a free raffle ticket after the kiss.
    {"chapter_03", 5, {"chris_love >= 1", "else", "chris_love >= 1", "else"}},
    // Helping Peter: Adam's goodbye, the race's start and results, Peter's
    // sandwich, the jar, the library and the letter's close.
    {"chapter_03", 21, {"else", no_peter, no_peter, "else"}},
    {"chapter_03", 22, {"else", no_peter, no_peter, "else"}},
    {"chapter_03", 23, {"else", no_peter, no_peter, "else"}},
    {"chapter_03", 25, {"else", no_peter, no_peter, "else"}},
    {"chapter_03", 26, {"else", no_peter, no_peter, "else"}},
    {"chapter_03", 44, {"else", no_peter, no_peter, "else"}},
    {"chapter_03", 47, {"else", no_peter, no_peter, "else"}},
    // Revision, then the winter ball in the letter's close and at the party.
    {"chapter_04", 8, {"else", lost, lost, "else"}},
    {"chapter_04", 38, {"else", not_sure, not_sure, "else"}},
    {"chapter_04", 40, {"else", not_sure, not_sure, "else"}},
    // The winter ball, as it went: danced, friends more or less, or not gone.
    {"chapter_05", 2, {"chris_love >= 2", "chris_love <= -2", "else", "else"}},
    // The ball again on the promenade: chips for two, one bag to share, or a careful wave.
    {"chapter_06", 30, {"chris_love >= 2", "chris_love <= -2", "else", "else"}},
    {"chapter_06", 32, {"chris_love >= 2", "else", "else", "else"}},
    {"chapter_06", 35, {"chris_love >= 2", "chris_love <= -2", "else", "else"}},
    // Sophia's present, at the bus, in Anna's thanks and in the letter.
    {"chapter_06", 47, {"else", scarf, sweets, scarf}},
    {"chapter_06", 49, {"else", scarf, sweets, scarf}},
    {"chapter_06", 50, {"else", scarf, sweets, scarf}},
    {"chapter_06", 51, {"else", scarf, sweets, scarf}},
    // Isaac on the roof, then at the party and in the kitchen.
    {"chapter_07", 32, {"else", to_bed, to_bed, "else"}},
    {"chapter_07", 47, {"else", to_bed, to_bed, "else"}},
    {"chapter_08", 40, {"isaac_love >= 1", "else", "else", "isaac_love >= 1"}},
    {"chapter_09", 37, {"isaac_love >= 1", "else", "else", "isaac_love >= 1"}},
    {"chapter_09", 38, {"isaac_love >= 1", "else", "else", "isaac_love >= 1"}},
    {"chapter_10", 27, {"isaac_love >= 1", "else", "else", "isaac_love >= 1"}},
    {"chapter_10", 47, {"isaac_love >= 1", "else", "else", "isaac_love >= 1"}},
    // Isaac's seat and Chris's dinner both: the triangle named, at that party and at the last one.
    {"chapter_08", 43, {triangle, "else", "else", "else"}},
    {"chapter_10", 10, {triangle, "else", "else", "else"}},
    // The harbour and the ball on the hospital phone; then the midnight call too.
    {"chapter_08", 9, {"chris_love >= 2", "chris_love <= -2", "else", "else"}},
    {"chapter_08", 41, {"else", said_no, "else", said_no}},
    {"chapter_08", 42, {"else", said_no, "else", said_no}},
    {"chapter_09", 36, {"chris_love >= 1", "else", "chris_love >= 1", "else"}},
    {"chapter_10", 20, {"chris_love >= 3", "chris_love <= -3", "chris_love >= 1", "else"}},
    // Chris's letter from the harbour, and whether the player's goes back to him.
    {"chapter_10", 46, {"chris_love >= 3", "chris_love <= -3", "chris_love >= 1", "else"}},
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
    return json_text(text);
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
    for (int guard = 0; guard < 2000; ++guard) {
        const std::string state = g.run("state");
        if (field_of(state, "scene") == "\"myroom_deluxe\"") {
            return shown;
        }
        const std::string object = field_of(state, "object");
        if (object.size() < 2) {
            ADD_FAILURE() << "the route left the chapters before the deluxe screen: " << state;
            return shown;
        }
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
            const auto pick = picks.find(entry->label);
            if (pick == picks.end()) {
                ADD_FAILURE() << s.file << ":" << entry->source_line << ": the choice at " << s.object_name
                              << " frame " << frame
                              << (entry->label.empty() ? " has no label" : " is @" + entry->label)
                              << ", and this route names no option for it";
                return shown;
            }
            const char letter = pick->second;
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
            const chapter_script& s = script_named(e.chapter);
            const frame_entry* entry = s.tap_at(e.frame);
            if (entry == nullptr || entry->line.echoes.empty()) {
                ADD_FAILURE() << e.chapter << " frame " << e.frame << " should be an echo line, and "
                              << (entry == nullptr ? "it is no line" : "it is a line with one text")
                              << ": did frames move? (game/chapters/README.md, What the choices change later)";
                continue;
            }
            const story_line& line = entry->line;
            const std::string want = e.shown[r];
            const story_text* text = want == "else" ? &line.text : nullptr;
            for (const echo_case& c : line.echoes) {
                text = describe(c) == want ? &c.text : text;
            }
            if (text == nullptr) {
                ADD_FAILURE() << s.file << ":" << entry->source_line << ": " << e.chapter << " frame " << e.frame
                              << " has no case " << want;
                continue;
            }
            const auto seen = shown.find({e.chapter, e.frame});
            if (seen == shown.end()) {
                ADD_FAILURE() << e.chapter << " frame " << e.frame << " was never on screen on this route";
                continue;
            }
            EXPECT_EQ(seen->second, quoted(text->render("Zephyrine Quill")))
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

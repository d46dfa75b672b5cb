/*
 * Drives a game_session with taps and ticks and checks with GoogleTest assertions that store,
 * screen, sound and save file follow a frame_table. play() first records a baseline in
 * expect_creation(), then picks a handler by the row's kind; the handlers advance m_frame, which
 * has to stay equal to the session's own current_frame. Rows name a backdrop or track just where
 * it changes, so the expected values are carried in members from frame to frame. A choice leaves
 * its question and a snapshot of the store for the reply after it, so those two run in that order.
 */
#pragma once

// Taps through a real chapter along chosen options and holds every frame to
// its row of the chapter's frame table.

#include "game/names.hpp"
#include "game/runtime/ini_document.hpp"
#include "game/state/save_file.hpp"
#include "tests/game/chapters/frame_table.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ml::test::chapters {

// Every numeric store field by name.
inline std::map<std::string, double> numbers_of(store& s)
{
    std::map<std::string, double> out;
    for (const store_field& f : store_fields()) {
        // Fields whose member pointer is not to a double are skipped, so two snapshots of a store
        // have the same keys and can be compared key by key.
        if (const auto* m = std::get_if<double store::*>(&f.member)) {
            out[f.name] = s.**m;
        }
    }
    return out;
}

inline std::vector<std::string> music_of(game_session& g)
{
    // The order of now_playing() is kept, and comparisons against this list are order-sensitive.
    // One looped track "x" gives {"x:loop"}; silence gives an empty list.
    std::vector<std::string> out;
    for (const auto& p : g.backend().sound.now_playing()) {
        out.push_back(p.name + (p.loop ? ":loop" : ":once"));
    }
    return out;
}

inline std::string button_of(const table_option& o)
{
    return std::string("button_choice_") + o.letter;
}

// How one play goes: the option letter taken at each choice frame, and what
// the player answers the name prompt with.
struct route {
    // Keyed by frame number, with lower-case letters counted from 'a'. A choice frame that is
    // reached without a pick here makes at() throw.
    std::map<int, char> picks;
    std::string typed_name = "Zephyrine Quill";
    std::string offered_name = "Player"; // what the name prompt must offer
    // Wait at a once-played track until it has played out, or read on over it.
    bool let_tracks_end = true;
};

// Plays the chapter that the session has just entered, from its title card
// through its exit, holding each frame to its row. Lines marked "name" must
// hold the player's name as it stands when they run, and no other text may.
// `arrival_chapter` is current_chapter on entry, which a chapter without a
// number keeps.
class chapter_player {
public:
    // The session and the table are held by reference and must outlive the player; the route is
    // its own copy.
    chapter_player(game_session& g, const frame_table& t, route r, double arrival_chapter)
        : m_g(g), m_t(t), m_route(std::move(r)), m_arrival(arrival_chapter)
    {
    }

    // The text on screen after each frame's entry ran.
    std::map<int, std::string> shown;

    // An ASSERT leaves just the function it stands in, so play() asks HasFatalFailure() after its
    // helpers and stops there. Going on would tap through frames against a position that is
    // already wrong.
    void play()
    {
        expect_creation();
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
        while (m_frame <= m_t.exit_frame()) {
            SCOPED_TRACE(m_t.name + " frame " + std::to_string(m_frame));
            // m_frame is counted here, apart from the session, so a skipped or repeated frame
            // shows up at once instead of being compared with the wrong row.
            ASSERT_EQ(m_g.s().current_frame, m_frame);
            expect_script_entry(row());
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
            const std::string kind = row().kind;
            if (kind == "looks") {
                play_looks();
            } else if (kind == "choice") {
                play_choice();
            } else if (kind == "reply") {
                play_reply();
            } else if (kind == "exit") {
                play_exit();
                return;
            } else {
                if (kind == "name") {
                    // The answer has to be queued before the tap, because the tap itself runs the
                    // prompt.
                    m_g.backend().prompt.queue(m_route.typed_name);
                }
                m_g.tap_anywhere();
                if (kind == "name") {
                    ASSERT_FALSE(m_g.backend().prompt.history().empty());
                    EXPECT_EQ(m_g.backend().prompt.history().back().message, "Enter your name.");
                    EXPECT_EQ(m_g.backend().prompt.history().back().filled, m_route.offered_name);
                    EXPECT_EQ(m_g.s().player_name, m_route.typed_name);
                    // Updated before expect_shown(), so the text that follows the prompt is
                    // already searched for the new name.
                    m_name = m_route.typed_name;
                }
                expect_shown(row());
                if (kind == "end") {
                    expect_saved_one_higher();
                }
                // Looks, choice and reply rows move m_frame in their own handlers; the kinds
                // handled here take exactly one tap each.
                ++m_frame;
            }
            if (::testing::Test::HasFatalFailure()) {
                return;
            }
        }
    }

private:
    // Rows are indexed by frame number, so the table must start at frame 0 and leave no gaps.
    const table_row& row() const { return m_t.rows[static_cast<std::size_t>(m_frame)]; }

    int option_index(int frame) const
    {
        // A negative result means no choice decides this frame, and option 0 is used. Otherwise
        // the letter picked at that choice becomes an index: 'b' - 'a' is 1.
        const int c = m_t.deciding_choice(frame);
        return c < 0 ? 0 : m_route.picks.at(c) - 'a';
    }

    // Checks the state right after entry and sets the starting values for music, backdrop, name
    // and chapter number that later frames are measured against. It must run before the first tap.
    void expect_creation()
    {
        ASSERT_EQ(m_g.w().scene(), m_t.scene);
        ASSERT_NE(m_g.chapter(), nullptr);
        EXPECT_EQ(m_g.s().current_frame, 0);
        EXPECT_EQ(m_g.s().temp_choice, 0);
        EXPECT_EQ(m_g.s().current_chapter, m_t.number ? *m_t.number : m_arrival);
        EXPECT_EQ(m_g.chapter()->chapter_number, m_t.label);
        EXPECT_EQ(m_g.chapter()->chapter_title, m_t.title);
        EXPECT_EQ(m_g.chapter()->dialogue, "");
        ASSERT_FALSE(m_g.backend().ad.calls.empty());
        EXPECT_EQ(m_g.backend().ad.calls.back(), "load_fullscreen");
        m_music = {m_t.music + ":loop"};
        EXPECT_EQ(music_of(m_g), m_music) << "the opening track alone, looped";
        // Until the first tap the title card lies over the scene's own backdrop.
        for (const scene_def& d : m_g.w().scenes()) {
            if (d.name == m_t.scene) {
                m_backdrop = d.backdrop;
            }
        }
        EXPECT_EQ(m_g.w().backdrop(), m_backdrop);
        m_name = m_g.s().player_name;
        // Read after entry, so a numbered chapter counts from its own number. The end and exit
        // checks expect this value plus one.
        m_start_chapter = m_g.s().current_chapter;
    }

    // The script holds exactly one entry for the frame, of the row's kind.
    void expect_script_entry(const table_row& r)
    {
        const chapter_script& sc = m_g.chapter()->script();
        const frame_entry* tap = sc.tap_at(r.frame);
        const reply_frame* reply = sc.reply_at(r.frame);
        if (r.kind == "reply") {
            EXPECT_EQ(tap, nullptr) << "a reply frame has no tap entry";
            EXPECT_NE(reply, nullptr);
            return;
        }
        EXPECT_EQ(reply, nullptr);
        ASSERT_NE(tap, nullptr) << "frame " << r.frame << " has no tap entry";
        // "reply" is missing because such rows have returned above; a kind that is not listed
        // makes at() throw.
        static const std::map<std::string, frame_entry::kind> kinds{
            {"line", frame_entry::kind::line},       {"looks", frame_entry::kind::look_chooser},
            {"name", frame_entry::kind::name_prompt}, {"choice", frame_entry::kind::choice},
            {"variant", frame_entry::kind::variant},  {"end", frame_entry::kind::end},
            {"exit", frame_entry::kind::exit}};
        EXPECT_EQ(tap->type, kinds.at(r.kind)) << "frame " << r.frame << " is a " << r.kind;
        if (r.kind == "exit") {
            // The last key is the highest frame, so this fails if a tap entry is left beyond the
            // exit.
            EXPECT_EQ(sc.taps.rbegin()->first, r.frame) << "nothing after the exit";
            EXPECT_TRUE(sc.replies.empty() || sc.replies.rbegin()->first < r.frame);
        }
    }

    // What the row's entry must have left on screen and in the speakers.
    void expect_shown(const table_row& r)
    {
        // The order of steps matters: the row's changes are first put into the expected values,
        // then the session is compared with them. A track that plays out during the check is taken
        // off before the music is compared.
        SCOPED_TRACE("after frame " + std::to_string(r.frame));
        const chapter_runner& c = *m_g.chapter();
        const bool per_option = r.kind == "variant";
        const int opt = per_option ? option_index(r.frame) : 0;
        // A variant row has one speaker per option and takes the one for the earlier pick; other
        // kinds use the first speaker.
        const std::string& speaker = r.speakers[per_option ? static_cast<std::size_t>(opt) : 0];
        // Looks and choice frames wait for a button, so the frame number must stand still there,
        // while the rest have already moved on by one.
        const bool advances = r.kind != "looks" && r.kind != "choice";
        EXPECT_EQ(m_g.s().current_frame, advances ? r.frame + 1 : r.frame);
        EXPECT_EQ(c.character, speaker);
        if (r.backdrop) {
            m_backdrop = backdrop_sprite(*r.backdrop);
        }
        EXPECT_EQ(m_g.w().backdrop(), m_backdrop);
        if (r.music) {
            expect_music_started(*r.music);
        }
        // Covers a once-played track that ends some frames after it started, as happens when
        // let_tracks_end is false. From its end tick on, silence is expected until a row starts
        // new music.
        if (m_once_ends && m_g.w().ticks() >= *m_once_ends) {
            m_music.clear();
            m_once_ends.reset();
        }
        EXPECT_EQ(music_of(m_g), m_music);

        const std::string& d = c.dialogue;
        if (r.kind == "end") {
            EXPECT_EQ(d, "") << "the end card has no box";
            EXPECT_EQ(c.character, "story");
        } else {
            EXPECT_FALSE(d.empty());
        }
        EXPECT_EQ(d.find(m_name) != std::string::npos, r.inserts_name)
            << "name \"" << m_name << "\" in: " << d;
        if (r.lines) {
            // '#' separates lines, so "a#b#c" has two marks and counts as three lines.
            EXPECT_EQ(std::count(d.begin(), d.end(), '#') + 1, *r.lines) << d;
        }
        if (m_t.no_breaks) {
            EXPECT_EQ(d.find('#'), std::string::npos) << d;
        }
        if (r.exact_text) {
            EXPECT_EQ(d, *r.exact_text);
        }
        if (speaker == "player") {
            expect_player_portrait();
        }
        // Frames checked more than once, such as a choice tapped three times, keep the text of the
        // last check.
        shown[r.frame] = d;
    }

    void expect_player_portrait()
    {
        bool drawn = false;
        for (const draw_call& call : m_g.backend().frame.calls()) {
            if (call.kind == draw_call::op::sprite && call.name == "spr_npc_player") {
                drawn = true;
                // player_look is a double in the store, so it is rounded before being compared
                // with the integer image index.
                EXPECT_EQ(call.image, static_cast<int>(std::lround(m_g.s().player_look)));
            }
        }
        EXPECT_TRUE(drawn) << "the player's portrait shows";
    }

    // A music change stops every sound and starts its one track. A once-played
    // track plays out in its real length and leaves silence behind it.
    void expect_music_started(const table_music& m)
    {
        // Drops the end of an earlier track; left in place, it would later clear the new track
        // from the expected music.
        m_once_ends.reset();
        if (m.loop) {
            m_music = {m.track + ":loop"};
            return;
        }
        // Started in this tick, it is gone once length - 1 more ticks have run.
        const long length = m_g.backend().sound.length_ticks(m.track);
        m_music = {m.track + ":once"};
        // A track of 5 ticks started at tick 100 is over at tick 104. With a length of 1 it is
        // over in the starting tick itself, which is why the check below needs a length above 1.
        m_once_ends = m_g.w().ticks() + static_cast<std::uint64_t>(length - 1);
        if (length > 1) {
            EXPECT_EQ(music_of(m_g), m_music);
        }
        if (m_route.let_tracks_end) {
            m_g.tick(static_cast<int>(length));
            EXPECT_EQ(music_of(m_g), std::vector<std::string>{}) << m.track << " has played out";
        }
    }

    void play_looks()
    {
        const table_row& r = row();
        m_g.tap_anywhere();
        expect_shown(r);
        EXPECT_EQ(m_g.w().count("player_look_choose"), 1u);
        EXPECT_EQ(m_g.w().count("button_confirm_look"), 1u);
        // Taps beside the chooser neither move on nor bring up a second one.
        m_g.tap_anywhere();
        expect_shown(r);
        EXPECT_EQ(m_g.w().count("player_look_choose"), 1u);
        // Each tap on the chooser changes the look in place, to 1 and then 2, without moving the
        // frame. Confirming must keep the 2 and remove both chooser and button.
        m_g.tap("player_look_choose");
        EXPECT_EQ(m_g.s().player_look, 1);
        m_g.tap("player_look_choose");
        EXPECT_EQ(m_g.s().player_look, 2);
        EXPECT_EQ(m_g.s().current_frame, r.frame);
        m_g.tap("button_confirm_look");
        EXPECT_EQ(m_g.s().player_look, 2);
        EXPECT_EQ(m_g.w().count("player_look_choose"), 0u);
        EXPECT_EQ(m_g.w().count("default_choice"), 0u);
        // The same press may already run the next line; either way no frame is skipped.
        const double f = m_g.s().current_frame;
        ASSERT_TRUE(f == r.frame + 1 || f == r.frame + 2) << f;
        ++m_frame;
        // With the chooser at frame 4, the session is now at 5 or 6. At 6 the line of frame 5 has
        // already run, so its row is checked here, since play() will not come back to it.
        if (f == r.frame + 2) {
            expect_shown(row());
            ++m_frame;
        }
    }

    void play_choice()
    {
        const table_row& r = row();
        const std::vector<table_option>& opts = options_at(m_t, r.frame);
        const table_option& pick = opts.at(static_cast<std::size_t>(m_route.picks.at(r.frame) - 'a'));
        // With two options choice_c must keep its old label, so that label is remembered before
        // the taps.
        const std::string earlier_c = m_g.s().choice_c;
        // Repeated taps run the choice frame again and again; the frame must hold and the buttons
        // must not pile up.
        for (int i = 0; i < 3; ++i) {
            m_g.tap_anywhere();
            expect_shown(r);
        }
        EXPECT_EQ(m_g.s().choice_a, opts[0].label);
        EXPECT_EQ(m_g.s().choice_b, opts[1].label);
        EXPECT_EQ(m_g.s().choice_c, opts.size() > 2 ? opts[2].label : earlier_c);
        EXPECT_EQ(m_g.w().count("default_choice"), opts.size()) << "one button per option, however often tapped";
        for (const table_option& o : opts) {
            EXPECT_NE(m_g.w().find_first(button_of(o)), nullptr) << o.label;
        }
        if (opts.size() < 3) {
            EXPECT_EQ(m_g.w().find_first("button_choice_c"), nullptr);
        }

        m_question = m_g.chapter()->dialogue;
        // Taken after the taps and right before the press, so the differences found later come
        // from the press alone.
        const auto before = numbers_of(m_g.s());
        const std::string note_before = m_g.s().notification_message;
        const std::size_t notes_before = m_g.w().count("notification");
        m_g.tap(button_of(pick));
        EXPECT_EQ(m_g.s().temp_choice, pick.letter - 'a');
        EXPECT_EQ(m_g.s().current_frame, r.frame + 1);
        EXPECT_EQ(m_g.w().count("default_choice"), 0u);
        // Kept for play_reply(), which compares the store with it once the reply has appeared.
        m_after_press = numbers_of(m_g.s());
        expect_effects(before, pick);
        if (pick.note) {
            EXPECT_EQ(m_g.s().notification_message, *pick.note);
            EXPECT_EQ(m_g.w().count("notification"), notes_before + 1);
        } else {
            EXPECT_EQ(m_g.s().notification_message, note_before);
            EXPECT_EQ(m_g.w().count("notification"), notes_before) << "no note, no notification";
        }
        EXPECT_EQ(m_g.chapter()->dialogue, m_question) << "the question stays until the reply";
        ++m_frame;
    }

    void expect_effects(const std::map<std::string, double>& before, const table_option& pick)
    {
        for (const auto& [field, value] : m_after_press) {
            // The press itself changes these two, and play_choice() checks them directly.
            if (field == "current_frame" || field == "temp_choice") {
                continue;
            }
            const auto e = pick.effects.find(field);
            // A field the option does not list must change by 0, so an unexpected side effect
            // fails too. With an effect of 2, a field at 3 must now be at 5; the comparison is
            // exact.
            const double change = e == pick.effects.end() ? 0 : e->second;
            EXPECT_EQ(value - before.at(field), change) << field << " after \"" << pick.label << "\"";
        }
    }

    // Relies on play_choice() having just run for the question text and the store snapshot.
    void play_reply()
    {
        const table_row& r = row();
        // Ten ticks from the press: the press's own and nine taps that find no entry.
        for (int i = 1; i <= 9; ++i) {
            m_g.tap_anywhere();
            ASSERT_EQ(m_g.s().current_frame, r.frame) << "tick " << i;
            EXPECT_EQ(m_g.chapter()->dialogue, m_question);
        }
        // A plain tick rather than a tap: the reply has to come up by itself once the wait is
        // over.
        m_g.tick();
        expect_shown(r);
        auto now = numbers_of(m_g.s());
        // The frame number is left out because showing the reply moves it by one. temp_choice
        // stays in, so the pick must survive the reply.
        now.erase("current_frame");
        auto pressed = m_after_press;
        pressed.erase("current_frame");
        EXPECT_EQ(now, pressed) << "the effects apply once";
        ++m_frame;
    }

    void expect_saved_one_higher()
    {
        const double expected = m_start_chapter + 1;
        EXPECT_EQ(m_g.s().current_chapter, expected);
        // Parsed from the file on disk, so this tests what was really written and not just the
        // store in memory.
        const ini_document save = ini_document::parse(read_text(m_g.save_file()));
        EXPECT_EQ(save.number("save1", "current_chapter"), expected);
        const auto numbers = numbers_of(m_g.s());
        for (const char* key : save_keys()) {
            // Save keys that are not numeric store fields are passed over; the player's name is
            // compared separately below.
            if (numbers.contains(key)) {
                EXPECT_EQ(save.number("save1", key), numbers.at(key)) << key;
            }
        }
        EXPECT_EQ(save.value("save1", "player_name"), m_g.s().player_name);
        EXPECT_EQ(m_g.backend().ad.calls.back(), "show_fullscreen");
    }

    void play_exit()
    {
        m_g.tap_anywhere();
        EXPECT_EQ(m_g.w().scene(), m_t.next);
        // If the next scene is itself a chapter, current_frame and current_chapter may already
        // belong to that one, so they are compared just when no chapter is running.
        if (m_g.chapter() == nullptr) {
            EXPECT_EQ(m_g.s().current_frame, m_t.exit_frame()) << "leaving does not move the frame";
            EXPECT_EQ(m_g.s().current_chapter, m_start_chapter + 1) << "the saved chapter, past this one";
        }
    }

    game_session& m_g;
    const frame_table& m_t;
    route m_route;
    double m_arrival;
    double m_start_chapter = 0;
    // The frame expected next, which is also the index of its row.
    int m_frame = 0;
    std::string m_backdrop;
    // What music_of() should return now; empty means silence.
    std::vector<std::string> m_music;
    std::optional<std::uint64_t> m_once_ends; // the tick a once-played track is over
    // The name to look for in the text: the stored one at entry, then the typed one after a
    // prompt.
    std::string m_name;
    std::string m_question;
    std::map<std::string, double> m_after_press;
};

} // namespace ml::test::chapters

/*
 * Checks the store, the game's record of names, scores and chapter: its start values, what a reset
 * or a restart does to it, and the keys that change it. The table from store_fields() ties a
 * field's name to its member, start value and saved state, so several tests walk the table instead
 * of naming the fields. Key presses go through a running world, and their effect is read from the
 * store, the save file and the calls recorded by the headless backend. A reset changes fields in
 * place, while a restart brings a new store.
 */
#include "game/state/store.hpp"

#include "game/runtime/ini_document.hpp"
#include "game/runtime/key_codes.hpp"
#include "game/state/save_file.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

namespace ml {

using test::game_session;

// The ad call has to be the very first one recorded, since later calls such as showing an advert
// need the service to be set up.
TEST(store, starts_every_field_at_its_start_value_and_initialises_the_ads_first)
{
    game_session g;
    const store& s = g.s();
    EXPECT_EQ(s.current_frame, 0);
    EXPECT_EQ(s.choice_a, "");
    EXPECT_EQ(s.notification_message, "");
    EXPECT_EQ(s.master_volume, 1);
    EXPECT_EQ(s.sophia_friend, 0);
    EXPECT_EQ(s.jacob_love, 0);
    EXPECT_EQ(s.player_name, "Player");
    EXPECT_EQ(s.player_look, 0);
    EXPECT_EQ(s.followers, 37);
    EXPECT_EQ(s.fitness, 1);
    EXPECT_EQ(s.brains, 1);
    EXPECT_EQ(s.popularity, 1);
    EXPECT_EQ(s.gpa, 3.5);
    EXPECT_EQ(s.dating, "Single");
    EXPECT_EQ(s.current_chapter, 1);
    ASSERT_FALSE(g.backend().ad.calls.empty());
    const std::string init = g.backend().ad.calls.front();
    EXPECT_EQ(init, "init " + test::real_content().config.ad_unit);
    EXPECT_EQ(init.size(), 5u + 32u);
    EXPECT_EQ(store_fields().size(), 32u);
}

TEST(store, reset_clears_the_record_but_keeps_dating_the_sound_switch_and_the_running_chapter)
{
    game_session g;
    store& s = g.s();
    // Gives every field a value that is not its start value, so after the reset a field that was
    // kept can be told from one that was cleared.
    for (const store_field& f : store_fields()) {
        if (const auto* num = std::get_if<double store::*>(&f.member)) {
            s.**num = 42;
        } else {
            s.*std::get<std::string store::*>(f.member) = "changed";
        }
    }
    store_reset(g.w());
    // Entries with 42 or "changed" are kept by the reset, the others go back to their start.
    // current_chapter is among those that go back, to 1; what stays of the running chapter is its
    // frame, choices and message. A text field needs an entry here, since only numbers fall back
    // to 0.
    const std::map<std::string, std::variant<double, std::string>> expected{
        {"current_frame", 42.0}, {"choice_a", "changed"}, {"choice_b", "changed"}, {"choice_c", "changed"},
        {"notification_message", "changed"}, {"temp_choice", 42.0}, {"master_volume", 42.0},
        {"player_name", "Player"}, {"player_look", 0.0}, {"followers", 37.0}, {"fitness", 1.0},
        {"brains", 1.0}, {"popularity", 1.0}, {"gpa", 3.5}, {"dating", "changed"}, {"current_chapter", 1.0},
    };
    for (const store_field& f : store_fields()) {
        const auto it = expected.find(f.name);
        if (const auto* num = std::get_if<double store::*>(&f.member)) {
            // Every relationship value goes back to 0.
            const double want = it == expected.end() ? 0.0 : std::get<double>(it->second);
            EXPECT_EQ(s.**num, want) << f.name;
        } else {
            EXPECT_EQ(s.*std::get<std::string store::*>(f.member), std::get<std::string>(it->second)) << f.name;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(g.save_file())) << "a reset does not touch the save file";
}

// z lowers the chapter by one and x raises it, from 1 to 0 and then to 2. The file is read after z
// as well as at the end, so a save that came only later would be noticed.
TEST(store, z_and_x_change_the_chapter_and_save_at_once)
{
    game_session g;
    g.key(key_codes::z);
    EXPECT_EQ(g.s().current_chapter, 0);
    EXPECT_EQ(ini_document::parse(test::read_text(g.save_file())).number("save1", "current_chapter"), 0);
    g.key(key_codes::x);
    g.key(key_codes::x);
    EXPECT_EQ(g.s().current_chapter, 2);
    EXPECT_EQ(ini_document::parse(test::read_text(g.save_file())).number("save1", "current_chapter"), 2);
}

// The 3 left in the file shows that c does not save, so a later load can bring the look back.
TEST(store, c_resets_the_look_in_memory_only)
{
    game_session g;
    g.s().player_look = 3;
    g.key(key_codes::x); // saves look 3
    g.key(key_codes::c);
    EXPECT_EQ(g.s().player_look, 0);
    EXPECT_EQ(ini_document::parse(test::read_text(g.save_file())).number("save1", "player_look"), 3);
}

// Runs from inside a chapter, where unsaved progress could exist, and expects the single request
// "end" and no save file.
TEST(store, escape_ends_the_game_with_nothing_saved)
{
    game_session g;
    g.enter("myroom_chapter_05");
    g.key(key_codes::escape);
    EXPECT_TRUE(g.w().is_ended());
    EXPECT_EQ(g.backend().proc.requests, std::vector<std::string>{"end"});
    EXPECT_FALSE(std::filesystem::exists(g.save_file()));
}

TEST(store, the_back_key_removes_the_banner_and_restarts_at_the_splash_with_a_fresh_store)
{
    game_session g;
    g.enter("myroom_chapter_05");
    g.tap_anywhere();
    g.s().chris_love = 5;
    // Mutes both the switch in the store and the backend's gain. The new store starts with the
    // volume at 1, so the restart has to raise the gain too, or the game would show sound on and
    // stay silent.
    g.s().master_volume = 0;
    g.backend().sound.set_gain(0);
    // Marks where the restart's own ad calls begin, since the first start has already recorded
    // some.
    const auto calls_before = g.backend().ad.calls.size();
    g.key(key_codes::backspace);
    EXPECT_EQ(g.w().scene(), "myroom_splash");
    EXPECT_EQ(g.s().chris_love, 0);
    EXPECT_EQ(g.s().master_volume, 1);
    EXPECT_EQ(g.backend().sound.gain(), 1) << "the sound switch and the sound agree again";
    EXPECT_TRUE(g.backend().sound.now_playing().empty()) << "the chapter's music does not go on under the splash";
    EXPECT_EQ(g.w().count("store"), 1u);
    const auto& calls = g.backend().ad.calls;
    ASSERT_GE(calls.size(), calls_before + 2);
    EXPECT_EQ(calls[calls_before], "remove_banner");
    EXPECT_EQ(calls[calls_before + 1].rfind("init ", 0), 0u) << "the new store initialises the ads again";
    EXPECT_EQ(g.backend().proc.requests, std::vector<std::string>{"restart"});
    EXPECT_FALSE(std::filesystem::exists(g.save_file())) << "nothing of the chapter is saved";
}

} // namespace ml

namespace ml {

// A default-built store and the table state the start values separately, so a field changed in
// only one of them fails here. The saved fields, taken in table order, must equal save_keys(),
// which makes the table's order the order of the file.
TEST(store, one_table_gives_every_field_its_start_value_and_the_save_file_its_keys)
{
    const store fresh;
    std::vector<std::string> saved;
    for (const store_field& f : store_fields()) {
        if (const auto* num = std::get_if<double store::*>(&f.member)) {
            // A number member needs a number as its start and a text member a text; std::get
            // throws if the two kinds do not match.
            EXPECT_EQ(fresh.**num, std::get<double>(f.start)) << f.name;
        } else {
            EXPECT_EQ(fresh.*std::get<std::string store::*>(f.member), std::get<const char*>(f.start)) << f.name;
        }
        if (f.is_saved()) {
            saved.emplace_back(f.name);
        }
    }
    const auto keys = save_keys();
    EXPECT_EQ(saved, std::vector<std::string>(keys.begin(), keys.end()));
}

TEST(store, the_record_is_the_context_s_and_a_restart_starts_it_afresh)
{
    game_session g;
    store* before = &g.s();
    g.s().chris_love = 3;
    g.enter("myroom_mainmenu");
    // The same address shows that a scene change keeps the store object itself, not a copy of its
    // values.
    EXPECT_EQ(&g.s(), before);
    EXPECT_EQ(g.s().chris_love, 3);
    g.key(key_codes::backspace);
    g.tick();
    // Asks for the store again instead of using the earlier pointer, because the restart begins a
    // new record.
    EXPECT_EQ(g.s().chris_love, 0);
    EXPECT_EQ(g.w().count("store"), 1u);
}

} // namespace ml

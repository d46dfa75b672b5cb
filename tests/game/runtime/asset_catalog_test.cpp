/*
 * Feeds short asset lists as text to asset_catalog::parse and checks the entries, roles and error
 * strings that come back. A fault in a list is expected in errors(), as a string that starts with
 * the list's name and the line number, so the tests pin down how many errors there are as well as
 * what they say. The role and icon tests look files up in the built asset folder through a small
 * helper. The last two make a scratch folder named after the process id, so they decide which
 * files exist and what size they have, and remove it afterwards.
 */
#include "game/runtime/asset_catalog.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace ml {
namespace {

// Files that exist in the built asset folder, so that only the roles are under test.
constexpr const char* font_file = "fonts/Lato-Bold.ttf";

// Fixes the folder and the list's name, so the expected messages below can begin with
// "assets.txt:" and a line number. ML_ASSETS_DIR is a macro that the build must define.
asset_catalog parse(const std::string& text)
{
    return asset_catalog::parse(text, ML_ASSETS_DIR, "assets.txt");
}

TEST(asset_catalog, roles_tell_the_back_end_what_names_do_not)
{
    // The fonts share one file, so the role is what has to tell them apart. The fallback zeta
    // stands before alpha so that sorting by name would show up as a wrong order.
    const asset_catalog c = parse(std::string("font  body  20  ") + font_file + "  role dialogue\n" +
                                  "font  title 40  " + font_file + "  role heading\n" +
                                  "font  zeta  20  " + font_file + "  role fallback\n" +
                                  "font  alpha 20  " + font_file + "  role fallback\n" +
                                  "font  plain 20  " + font_file + "\n" +
                                  "sprite back origin 0 0 backdrops/bg_0.svg role backdrop\n" +
                                  "sprite face origin 0 0 portraits/sophia.svg role portrait\n" +
                                  "sprite plate origin 0 0 ui/title.svg label \"role\" size 20 role backdrop\n" +
                                  "sound  song audio/bgm_menu.ogg role music\n" +
                                  "sound  click audio/sfx_button.ogg\n");
    // This has to be an ASSERT, because the lookups below dereference pointers that a refused line
    // could leave null. The streamed front() is evaluated only on failure, when there is an error
    // to show.
    ASSERT_TRUE(c.errors().empty()) << c.errors().front();
    ASSERT_NE(c.font_for(asset_role::dialogue), nullptr);
    EXPECT_EQ(c.font_for(asset_role::dialogue)->name, "body");
    EXPECT_EQ(c.font_for(asset_role::heading)->name, "title");
    // Asserted before the indexing below, which would read past the end of a shorter list.
    ASSERT_EQ(c.fallback_fonts().size(), 2u);
    EXPECT_EQ(c.fallback_fonts()[0]->name, "zeta"); // the list's order, not the names'
    EXPECT_EQ(c.fallback_fonts()[1]->name, "alpha");
    EXPECT_EQ(c.font("plain")->role, asset_role::none);
    EXPECT_EQ(c.sprite("back")->role, asset_role::backdrop);
    EXPECT_EQ(c.sprite("face")->role, asset_role::portrait);
    // The quoted word is the label's text and the bare one after "size 20" sets the role, so a
    // search of the line for "role" would go wrong here.
    EXPECT_EQ(c.sprite("plate")->label->text, "role");
    EXPECT_EQ(c.sprite("plate")->role, asset_role::backdrop);
    EXPECT_EQ(c.sound("song")->role, asset_role::music);
    EXPECT_EQ(c.sound("click")->role, asset_role::none);
}

TEST(asset_catalog, a_list_without_roles_has_no_dialogue_font)
{
    const asset_catalog c = parse(std::string("font body 20 ") + font_file + "\n");
    EXPECT_TRUE(c.errors().empty());
    // A font without a role is not promoted to fill the gap. The lookup gives null, so a caller
    // has to check it.
    EXPECT_EQ(c.font_for(asset_role::dialogue), nullptr);
    EXPECT_TRUE(c.fallback_fonts().empty());
}

TEST(asset_catalog, refuses_roles_that_do_not_fit)
{
    struct case_row {
        std::string text;
        std::string error;
    };
    const std::string font = std::string(" 20 ") + font_file;
    const case_row cases[] = {
        {"font a" + font + " role bold\n", "assets.txt:1: unknown role 'bold'"},
        {"sound a audio/sfx_button.ogg role backdrop\n", "assets.txt:1: role backdrop is for a sprite"},
        {"sprite a origin 0 0 backdrops/bg_0.svg role music\n", "assets.txt:1: role music is for a sound"},
        {"font a" + font + " role dialogue\nfont b" + font + " role dialogue\n",
         "assets.txt:2: role dialogue is already a's"},
        {"font a" + font + " role heading\nfont b" + font + " role heading\n",
         "assets.txt:2: role heading is already a's"},
    };
    for (const case_row& row : cases) {
        const asset_catalog c = parse(row.text);
        // One fault must give exactly one error, with no second complaint about the same line.
        ASSERT_EQ(c.errors().size(), 1u) << row.text;
        EXPECT_EQ(c.errors().front(), row.error) << row.text;
    }
}

TEST(asset_catalog, icon_line_names_the_window_icon_and_a_bad_one_is_reported)
{
    struct row {
        const char* line;
        const char* icon;
        const char* error; // "" for none
    };
    // The name is kept even when its file is missing, as in the second row, but a line with no
    // file or with two leaves icon_file() empty. These texts have no closing newline, so a last
    // line without one must still be read.
    const row rows[] = {
        {"icon icon/midnight-letters.svg", "icon/midnight-letters.svg", ""},
        {"icon icon/other.svg", "icon/other.svg", "assets.txt:1: missing file"},
        {"icon", "", "assets.txt:1: expected: icon FILE"},
        {"icon a.svg b.svg", "", "assets.txt:1: expected: icon FILE"},
        {"# no icon", "", ""},
    };
    for (const row& r : rows) {
        const asset_catalog c = parse(r.line);
        EXPECT_EQ(c.icon_file(), r.icon) << r.line;
        if (*r.error == '\0') {
            EXPECT_TRUE(c.errors().empty()) << r.line;
        } else {
            ASSERT_EQ(c.errors().size(), 1u) << r.line;
            // Searching backwards from position 0 can match only at the very start, so this is a
            // "starts with" test. The message may go on after the expected part.
            EXPECT_EQ(c.errors()[0].rfind(r.error, 0), 0u) << c.errors()[0];
        }
    }
}

} // namespace

TEST(asset_catalog, a_bad_path_is_a_missing_file_not_a_crash)
{
    const auto dir = std::filesystem::temp_directory_path() / ("ml-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // An earlier run that ended before its cleanup may have left the link behind, and
    // create_symlink throws if the name exists. Removing a name that is not there is no error.
    std::filesystem::remove(dir / "loop.svg");
    // The link points to itself, so following it ends in a system error instead of a plain "not
    // found". The name of 5000 letters below does the same by being too long. The std::filesystem
    // checks that take no error_code throw on both.
    std::filesystem::create_symlink("loop.svg", dir / "loop.svg");
    const std::string too_long(5000, 'a');
    const asset_catalog c = asset_catalog::parse("sprite a origin 0 0 " + too_long + ".svg\n" +
                                                     "sound b loop.svg\n" + "font c 20 " + too_long + "/x.ttf\n",
                                                 dir, "assets.txt");
    // The errors are already collected, so the folder can go before the assertions, and a failing
    // one leaves nothing behind.
    std::filesystem::remove_all(dir);
    ASSERT_EQ(c.errors().size(), 3u);
    for (const std::string& e : c.errors()) {
        EXPECT_NE(e.find(": missing file "), std::string::npos) << e;
    }
}

TEST(asset_catalog, a_wide_picture_is_checked_against_the_image_it_widens)
{
    const auto dir = std::filesystem::temp_directory_path() / ("ml-wide-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Writes an empty picture that has just a size. The temporary stream closes at the end of the
    // statement, so the file is complete before a list is parsed against it.
    auto svg = [&](const char* name, int w, int h) {
        std::ofstream(dir / name) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                                  << "\"></svg>\n";
    };
    svg("scene.svg", 800, 600);
    svg("scene_wide.svg", 1400, 600);
    svg("short_wide.svg", 1400, 500);
    std::ofstream(dir / "late_wide.svg").flush(); // a browser late file that has not landed yet
    struct row {
        std::string line;
        std::string wide;  // the entry's wide_file
        double wide_width; // and its width
        std::string error; // the start of the one error, "" for none
    };
    // A wide image has to match the height and exceed the width: 1400 x 500 is refused for 800 x
    // 600, and so is 800 x 600 for 1400 x 600. The empty late_wide.svg has no size to compare, so
    // it is accepted with width 0.
    const row rows[] = {
        {"sprite a origin 0 0 scene.svg wide scene_wide.svg role backdrop", "scene_wide.svg", 1400, ""},
        {"sprite a origin 0 0 scene.svg wide scene_wide.svg", "scene_wide.svg", 1400, ""},
        {"sprite a origin 0 0 scene.svg label \"x\" size 20 wide scene_wide.svg", "scene_wide.svg", 1400, ""},
        {"sprite a origin 0 0 scene.svg role backdrop", "", 0, ""},
        {"sprite a origin 0 0 scene.svg wide late_wide.svg", "late_wide.svg", 0, ""},
        {"sprite a origin 0 0 scene.svg wide gone.svg", "", 0, "assets.txt:1: missing file"},
        {"sprite a origin 0 0 scene.svg wide short_wide.svg", "", 0, "assets.txt:1: wide image short_wide.svg must be"},
        {"sprite a origin 0 0 scene_wide.svg wide scene.svg", "", 0, "assets.txt:1: wide image scene.svg must be"},
        {"sound a scene.svg wide scene_wide.svg", "", 0, "assets.txt:1: wide is for a sprite"},
    };
    for (const row& r : rows) {
        const asset_catalog c = asset_catalog::parse(r.line + "\n", dir, "assets.txt");
        if (r.error.empty()) {
            ASSERT_TRUE(c.errors().empty()) << r.line << ": " << c.errors().front();
            ASSERT_NE(c.sprite("a"), nullptr) << r.line;
            EXPECT_EQ(c.sprite("a")->wide_file, r.wide) << r.line;
            EXPECT_EQ(c.sprite("a")->wide_width, r.wide_width) << r.line;
            // The wide image is kept apart in wide_file and must not be added to the sprite's own
            // images.
            EXPECT_EQ(c.sprite("a")->files, std::vector<std::string>{"scene.svg"}) << r.line;
        } else {
            ASSERT_EQ(c.errors().size(), 1u) << r.line;
            EXPECT_EQ(c.errors()[0].rfind(r.error, 0), 0u) << c.errors()[0];
            // The sprite may be absent here, as in the row that declares a sound, so the pointer
            // is tested first.
            if (const sprite_asset* s = c.sprite("a")) {
                EXPECT_TRUE(s->wide_file.empty()) << r.line; // the scene image still draws
            }
        }
    }
    std::filesystem::remove_all(dir);
}

} // namespace ml

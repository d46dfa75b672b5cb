#include "tests/game/chapters/chapter_player.hpp"
#include "tests/game/chapters/table_match.hpp"

#include <gtest/gtest.h>

namespace ml::test::chapters {

namespace {

struct played {
    std::map<int, char> picks;
    std::map<int, std::string> shown;
};

std::string describe(const std::map<int, char>& picks)
{
    std::string out;
    for (const auto& [frame, letter] : picks) {
        out += " " + std::to_string(frame) + letter;
    }
    return out.empty() ? " (no choice)" : out;
}

// Opens the chapter the way a player reaches it: chapter 1 by a new game,
// the others by their scene, with a name that no story text holds.
void open_chapter(game_session& g, const frame_table& t, route& r, double& arrival)
{
    g.s().notification_message = "left from before";
    if (t.scene == "myroom_chapter_01") {
        g.s().player_name = "Someone Else";
        g.enter("myroom_mainmenu");
        g.tap("button_newgame");
        r.offered_name = "Player";
    } else {
        g.s().player_name = r.typed_name;
        if (!t.number) {
            g.s().current_chapter = 4; // the arcade chapter keeps the chapter it finds
        }
        g.enter(t.scene);
    }
    arrival = g.s().current_chapter;
}

class chapter_table : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(chapter_table, plays_every_option_along_its_frame_table)
{
    const frame_table t = load_table(GetParam());
    ASSERT_FALSE(HasFailure()) << "the table itself is malformed";
    const chapter_script* script = nullptr;
    for (const chapter_script& c : real_content().chapters.scripts) {
        script = c.object_name == t.name ? &c : script;
    }
    ASSERT_NE(script, nullptr) << t.name;
    // First what a writer changed, said in the script's lines; then the play.
    std::string mismatches;
    for (const std::string& m : table_mismatches(t, *script)) {
        mismatches += "\n  " + m;
    }
    ASSERT_TRUE(mismatches.empty()) << t.name << " no longer matches its frame table:" << mismatches;

    std::vector<played> plays;
    for (const press_order order : {press_order::objects_first, press_order::anywhere_first}) {
        for (const auto& picks : every_route(t)) {
            SCOPED_TRACE(t.name + describe(picks) +
                         (order == press_order::objects_first ? " buttons first" : " anywhere first"));
            game_session g;
            g.w().set_press_order(order);
            route r{picks};
            double arrival = 0;
            open_chapter(g, t, r, arrival);
            chapter_player p(g, t, r, arrival);
            p.play();
            if (HasFatalFailure()) {
                return;
            }
            plays.push_back({picks, p.shown});
        }
    }

    // Replies and variants follow the option taken; everything else, and the
    // variants marked "same", reads alike on every path. An echo line may
    // answer the chapter's own last choice, so it need only read alike where
    // that choice was the same (the echo route tests say what it must read).
    for (const table_row& row : t.rows) {
        if (row.kind == "end" || row.kind == "exit") {
            continue;
        }
        const frame_entry* tap = script->tap_at(row.frame);
        const bool echo = tap != nullptr && tap->type == frame_entry::kind::line && !tap->line.echoes.empty();
        if (echo) {
            // The frames whose text is fixed, or that insert the name, keep one text.
            EXPECT_FALSE(row.inserts_name || row.exact_text || row.lines) << t.name << " frame " << row.frame;
            for (const echo_case& c : tap->line.echoes) {
                for (const story_text::piece& piece : c.text.pieces) {
                    EXPECT_FALSE(piece.is_name) << t.name << " frame " << row.frame << ": an echo that inserts the name";
                }
            }
        }
        const bool per_option = row.kind == "reply" || row.kind == "variant" || echo;
        const int deciding = per_option ? t.deciding_choice(row.frame) : -1;
        for (std::size_t i = 0; i < plays.size(); ++i) {
            for (std::size_t j = i + 1; j < plays.size(); ++j) {
                const played& p = plays[i];
                const played& q = plays[j];
                const bool same_option = deciding < 0 || p.picks.at(deciding) == q.picks.at(deciding);
                const bool alike = same_option || row.same_on_every_path.value_or(false);
                const std::string& a = p.shown.at(row.frame);
                const std::string& b = q.shown.at(row.frame);
                if (alike) {
                    EXPECT_EQ(a, b) << t.name << " frame " << row.frame << ":" << describe(p.picks) << " vs"
                                    << describe(q.picks);
                } else if (!echo) {
                    EXPECT_NE(a, b) << t.name << " frame " << row.frame << ":" << describe(p.picks) << " vs"
                                    << describe(q.picks);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, chapter_table,
                         ::testing::Values("chapter_01", "chapter_02", "chapter_03", "chapter_04", "chapter_05",
                                           "chapter_06", "chapter_07", "chapter_08", "chapter_09", "chapter_10",
                                           "chapter_orbisk"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace ml::test::chapters

// A store that finishes its writes later (the browser's): the save returns at
// once, and the game learns at a later tick whether it was kept.
#include "game/game.hpp"
#include "game/runtime/ini_document.hpp"
#include "game/state/save_file.hpp"
#include "game/state/save_notice.hpp"
#include "game/state/store.hpp"
#include "platform/headless/headless_backend.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <deque>

namespace ml {

namespace {

// The files go to a folder at once; each write's outcome waits until the test releases it.
class late_store final : public ini_store {
public:
    // Wraps the ordinary file store and changes only the outcome of a close, so the tests see real
    // files together with late answers.
    explicit late_store(std::filesystem::path dir) : m_files(std::move(dir)) {}
    storage_error open(std::string_view f) override
    {
        // Starts the record of writes afresh for each opening, so a load after a save is not taken
        // for a write.
        m_wrote = false;
        return m_files.open(f);
    }
    std::string read_text(std::string_view s, std::string_view k, std::string_view d) override { return m_files.read_text(s, k, d); }
    double read_number(std::string_view s, std::string_view k, double d) override { return m_files.read_number(s, k, d); }
    void write_text(std::string_view s, std::string_view k, std::string_view v) override
    {
        m_wrote = true;
        m_files.write_text(s, k, v);
    }
    void write_number(std::string_view s, std::string_view k, double v) override
    {
        m_wrote = true;
        m_files.write_number(s, k, v);
    }
    bool has_section(std::string_view s) const override { return m_files.has_section(s); }
    bool held_text() const override { return m_files.held_text(); }
    bool has_key(std::string_view s, std::string_view k) const override { return m_files.has_key(s, k); }
    int unreadable_lines(std::string_view s) const override { return m_files.unreadable_lines(s); }
    set_aside_result set_aside(std::string_view tag) override { return m_files.set_aside(tag); }
    // A real error from the file store is passed on at once, and a close after reading alone
    // returns none. Only a close that follows a write counts as started and answers pending, which
    // leaves its outcome to finish().
    storage_error close() override
    {
        if (const storage_error e = m_files.close(); e != storage_error::none || !m_wrote) {
            return e;
        }
        ++m_started;
        return storage_error::pending;
    }
    // Hands out one outcome for each call, oldest first, and nullopt once the queue is empty, so a
    // caller can loop until nothing is left.
    std::optional<late_outcome> take_late_outcome() override
    {
        if (m_finished.empty()) {
            return std::nullopt;
        }
        const late_outcome e = m_finished.front();
        m_finished.pop_front();
        return e;
    }
    // Stays true after finish() until the outcome has been taken; otherwise the game could stop
    // asking with an answer still in the queue.
    bool is_writing() const override { return m_started > 0 || !m_finished.empty(); }

    // Turns one started write into a finished one. It needs a write that is still open, whatever
    // file it names: after two saves, one call leaves one started and one queued.
    void finish(storage_error e, std::string file = "savegame.ini")
    {
        ASSERT_GT(m_started, 0);
        --m_started;
        m_finished.push_back({std::move(file), e});
    }

private:
    file_ini_store m_files;
    std::deque<late_outcome> m_finished;
    int m_started = 0;
    bool m_wrote = false;
};

// Builds a world on the headless backend but with late_store as its file store. The members are
// made in the order they stand, so the world comes last, after the parts handed to it, and is
// destroyed first.
struct late_game {
    test::temp_dir dir;
    headless_backend backend{test::real_content().assets, dir.path()};
    late_store ini{dir.path()};
    std::unique_ptr<world> w = make_world(test::real_content(), services{backend.frame, backend.sound, ini, backend.prompt,
                                                                          backend.link, backend.ad, backend.proc,
                                                                          backend.assets, backend.speech});
    store& s() { return game_store(*w); }
    void tick() { w->tick({}); }
    std::string notice() const
    {
        // The notice object exists only once a save or load has needed it, and it may outlive its
        // message, so both conditions give an empty text.
        const auto* n = w->find_first_of<save_notice>();
        return n && n->is_showing() ? n->message() : "";
    }
};

} // namespace

// Covers the two answers a pending save can get. A late failure marks the record as unsaved, and a
// later success clears that mark and takes the notice away.
TEST(save_later, a_save_returns_at_once_and_its_failure_shows_at_a_later_tick)
{
    late_game g;
    g.s().current_chapter = 4;
    save_game(*g.w);
    EXPECT_EQ(ini_document::parse(test::read_text(g.dir.path() / "savegame.ini")).number("save1", "current_chapter"), 4)
        << "the file reads back new at once";
    // Two ticks, because a new notice joins the world at the end of the first; a message told too
    // early would show by the second.
    g.tick();
    g.tick();
    EXPECT_EQ(g.notice(), "") << "nothing is told while the write is on its way";

    g.ini.finish(storage_error::disk_full);
    g.tick();
    EXPECT_EQ(g.notice(), "Progress not saved: the disk is full.");
    EXPECT_TRUE(g.s().unsaved_progress) << "a load keeps the record in memory for the next try";

    // The next save is kept: the notice goes.
    g.s().current_chapter = 5;
    save_game(*g.w);
    g.ini.finish(storage_error::none);
    g.tick();
    EXPECT_FALSE(g.s().unsaved_progress);
    // Runs fade_ticks + 1 ticks, without shown_ticks: a successful save starts the fade at once
    // instead of letting the old failure stay for its full time.
    for (int i = 0; i <= save_notice::fade_ticks; ++i) {
        g.tick();
    }
    EXPECT_EQ(g.notice(), "");
    EXPECT_FALSE(g.w->find_first_of<save_notice>()->is_watching());
}

// All three outcomes are waiting when the tick comes. The success is overtaken by the superseded
// one, and the failure of preferences.ini must not replace that message.
TEST(save_later, outcomes_are_told_in_order_and_the_last_one_stands)
{
    late_game g;
    // Three saves are needed because finish() uses up one started write for each outcome,
    // including the one reported for the other file.
    save_game(*g.w);
    save_game(*g.w);
    save_game(*g.w);
    g.ini.finish(storage_error::none);
    g.ini.finish(storage_error::superseded);
    g.ini.finish(storage_error::disk_full, "preferences.ini"); // not the save's to tell
    g.tick(); // the notice joins the world at the end of this one
    g.tick();
    EXPECT_EQ(g.notice(), "Progress not saved: a newer game was saved in another tab since.");
    EXPECT_TRUE(g.s().unsaved_progress);
    EXPECT_EQ(g.w->count("save_notice"), 1u) << "one notice line, however many saves";
}

// The same rule with the ordinary store, where the outcome is known when save_game returns.
TEST(save_file, the_not_saved_notice_goes_once_a_later_save_succeeds)
{
    test::game_session g;
    // An empty folder blocks the save's name. It is not moved aside like an unreadable file, so
    // the test can remove it itself and try again.
    std::filesystem::create_directory(g.save_file());
    save_game(g.w());
    g.tick();
    ASSERT_EQ(g.texts().back(), "Progress not saved: a folder is in the save file's place.");
    std::filesystem::remove(g.save_file());
    save_game(g.w());
    g.tick(save_notice::fade_ticks + 1);
    const auto texts = g.texts();
    // The frame may hold other text or none at all; only the old failure must be gone.
    EXPECT_TRUE(texts.empty() || texts.back().find("Progress not saved") == std::string::npos);
}

} // namespace ml

#pragma once

#include "app/headless_host.hpp"
#include "game/game.hpp"
#include "game/state/store.hpp"
#include "game/story/chapter_runner.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ml::test {

// A fresh directory, removed with everything in it at the end of the test.
class temp_dir {
public:
    temp_dir();
    ~temp_dir();
    temp_dir(const temp_dir&) = delete;
    temp_dir& operator=(const temp_dir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The built game's content (build/assets), read once.
const game_content& real_content();

// The whole game on the headless back-end with a save directory of its own.
class game_session {
public:
    explicit game_session(const game_content& content = real_content());

    headless_host& host() { return *m_host; }
    world& w() { return m_host->game(); }
    store& s() { return game_store(w()); }
    chapter_runner* chapter() { return w().find_first_of<chapter_runner>(); }
    headless_backend& backend() { return m_host->backend(); }
    const std::filesystem::path& save_dir() const { return m_dir.path(); }
    std::filesystem::path save_file() const;

    // One tick with these events.
    void step(const std::vector<input_event>& events = {});
    void tick(int n = 1);
    // A press and its release at a scene point, in one tick.
    void tap(double x, double y);
    // The same at the centre of the first live object of a kind; fails the test if there is none.
    void tap(const std::string& kind);
    // A tap where no object stands (the dialogue box's middle).
    void tap_anywhere() { tap(400, 60); }
    void key(int code);
    void enter(const std::string& scene);
    std::string run(const std::string& command);

    // The sound requests of the last step or scene entry, and of the whole session
    // ("loop NAME", "play NAME", "stop_all"): a once-played sound that was never
    // rendered ends within its tick, so what plays afterwards does not show them all.
    std::vector<std::string> heard() const;
    const std::vector<std::string>& all_heard() const { return m_host->backend().sound.requests(); }
    // The first sprite of that name in the last frame, or null.
    const draw_call* drawn(std::string_view sprite) const;
    std::vector<std::string> texts() const;
    std::size_t rects_of(colour c) const;
    const std::vector<std::string>& links() const { return m_host->backend().link.opened; }
    // Writes a save file holding these lines of section save1.
    void save(const std::string& ini_lines) const;
    std::optional<double> saved_number(std::string_view key) const;

private:
    temp_dir m_dir;
    std::unique_ptr<headless_host> m_host;
    std::size_t m_step_start = 0;
};

std::string read_text(const std::filesystem::path& file);
void write_text(const std::filesystem::path& file, const std::string& text);

} // namespace ml::test

namespace ml::test {

// The real game's content with its chapters replaced by scripts given as text
// (each must use the object and scene names of a real chapter). Fails the test on a script error.
std::unique_ptr<game_content> content_with(const std::vector<std::string>& scripts);

} // namespace ml::test

namespace ml::test {

struct program_result {
    int status = -1;
    std::string output; // standard output and error together
};

// Runs the built program with these arguments through the shell (so they may
// hold redirections); the test's own paths only. Without `prefix` the
// arguments are the whole command line, program included.
program_result run_program(const std::string& args, bool prefix = true);

// Driver commands of a route for the record-and-replay tests: a new game through
// the look and the name prompt, a restart, then continue at a saved chapter 2,
// press by press through its choice (the second option) and on a little.
std::string record_route();

} // namespace ml::test

namespace ml::test {

// Whether an INI file's section save1 came from one write: every key of `texts`
// holds its text, and every key of `numbers` is there with one and the same
// value (a file mixed from two writes, or cut short, shows).
bool is_whole(const std::string& ini, const std::vector<std::pair<std::string, std::string>>& texts,
              const std::vector<std::string>& numbers);

} // namespace ml::test

namespace ml::test {

// A world on the recording back-end with no game: only the kinds, scenes and
// sprites a test gives it.
struct bare_world {
    temp_dir dir;
    asset_catalog assets;
    headless_backend backend{assets, dir.path()};
    std::unique_ptr<world> w;

    // Makes the world and starts it at its first scene.
    world& start(kind_registry kinds, std::vector<scene_def> scenes)
    {
        w = std::make_unique<world>(backend.make_services(), std::move(kinds), std::move(scenes));
        w->start();
        return *w;
    }
};

} // namespace ml::test

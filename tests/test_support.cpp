/*
 * Gives tests a game they can drive without a window and helpers to check what it did. A session
 * builds a headless host over shared content and a directory of its own; taps and keys become
 * input events passed through one step, and the queries then read the host's last frame, its sound
 * requests or the save file. Other helpers build content from script text, run a command through
 * the shell and compare the keys of a save.
 */
#include "tests/test_support.hpp"

#include "game/runtime/ini_document.hpp"
#include "game/runtime/regular_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <random>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace ml::test {

temp_dir::temp_dir()
{
    static std::atomic<int> counter{0};
    // The process id keeps test programs running side by side apart, and the counter keeps
    // directories within one process apart.
    m_path = std::filesystem::temp_directory_path() /
             ("ml-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A process id can come round again, so a directory left by an earlier run is cleared first.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

temp_dir::~temp_dir()
{
    std::error_code ec;
    // A test may have taken away its own rights to the directory, which would stop the removal.
    // The error_code forms keep the destructor from throwing.
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(m_path, ec);
}

const game_content& real_content()
{
    static const std::unique_ptr<game_content> content = game_content::load(ML_ASSETS_DIR);
    return *content;
}

// The host is given the directory's path, so m_dir must stay declared before m_host: it is then
// made first and removed last.
game_session::game_session(const game_content& content)
    : m_host(std::make_unique<headless_host>(content, m_dir.path()))
{
}

std::filesystem::path game_session::save_file() const
{
    return m_dir.path() / "savegame.ini";
}

void game_session::step(const std::vector<input_event>& events)
{
    // Marks where this step's sounds begin: with 5 requests so far and 2 more from the step,
    // heard() returns the last 2.
    m_step_start = all_heard().size();
    m_host->step(events);
}

void game_session::tick(int n)
{
    for (int i = 0; i < n; ++i) {
        step();
    }
}

void game_session::tap(double x, double y)
{
    step({input_event::press(x, y), input_event::release(x, y)});
}

void game_session::tap(const std::string& kind)
{
    const auto a = w().area_of(kind);
    // A failed ASSERT returns from this function only; the calling test runs on with the failure
    // recorded.
    ASSERT_TRUE(a.has_value()) << "no live " << kind << " with a press area";
    tap(a->centre_x(), a->centre_y());
}

void game_session::key(int code)
{
    step({input_event::key(code)});
}

void game_session::enter(const std::string& scene)
{
    // A scene jump does not pass through step(), so it sets the mark for heard() itself.
    m_step_start = all_heard().size();
    w().jump_to_scene(scene);
}

std::vector<std::string> game_session::heard() const
{
    const auto& all = all_heard();
    return {all.begin() + static_cast<std::ptrdiff_t>(m_step_start), all.end()};
}

const draw_call* game_session::drawn(std::string_view sprite) const
{
    for (const draw_call& c : m_host->last_frame()) {
        if (c.kind == draw_call::op::sprite && c.name == sprite) {
            return &c;
        }
    }
    return nullptr;
}

std::vector<std::string> game_session::texts() const
{
    std::vector<std::string> out;
    for (const draw_call& c : m_host->last_frame()) {
        if (c.kind == draw_call::op::text) {
            out.push_back(c.text);
        }
    }
    return out;
}

std::size_t game_session::rects_of(colour col) const
{
    std::size_t n = 0;
    for (const draw_call& c : m_host->last_frame()) {
        // Only the top left corner's colour is compared, so a gradient counts by that corner.
        n += c.kind == draw_call::op::rect && c.colours.top_left == col ? 1 : 0;
    }
    return n;
}

void game_session::save(const std::string& ini_lines) const
{
    write_text(save_file(), "[save1]\n" + ini_lines);
}

std::optional<double> game_session::saved_number(std::string_view key) const
{
    return ini_document::parse(read_text(save_file())).number("save1", key);
}

std::string game_session::run(const std::string& command)
{
    return run_command(*m_host, command, 1);
}

std::string read_text(const std::filesystem::path& file)
{
    // Reads at most 1 GiB; a file that yields no text gives an empty string, the same as an empty
    // file.
    return read_regular_file(file, std::size_t{1} << 30).text.value_or("");
}

void write_text(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

} // namespace ml::test

namespace ml::test {

std::unique_ptr<game_content> content_with(const std::vector<std::string>& scripts)
{
    auto content = std::make_unique<game_content>();
    content->assets = real_content().assets;
    content->config = real_content().config;
    for (const std::string& text : scripts) {
        chapter_load r = parse_chapter(text, "test.txt", content->assets);
        EXPECT_TRUE(r.errors.empty()) << (r.errors.empty() ? "" : r.errors.front());
        if (r.script) {
            content->chapters.scripts.push_back(std::move(*r.script));
        }
    }
    return content;
}

} // namespace ml::test

namespace ml::test {

std::string record_route()
{
    const chapter_script* two = nullptr;
    for (const chapter_script& s : real_content().chapters.scripts) {
        two = s.object_name == "chapter_02" ? &s : two;
    }
    EXPECT_TRUE(two != nullptr && !two->choices.empty());
    // Falls back to 0 after the failed check above, so the route can still be built.
    const int choice = two != nullptr && !two->choices.empty() ? two->choices.begin()->first : 0;
    std::string route = "tick 600\ntap 400 300\ntick 30\ntap button_newgame\ntick 5\n"
                        "tap 400 300\ntap 400 300\ntap player_look_choose\ntap button_confirm_look\ntick 2\n"
                        "answer Zoë \"Q\" Smith\ntap 400 300\ntick 20\n"
                        "key 8\ntick 600\ntap 400 300\ntick 30\ntap button_continue\ntick 5\n";
    // One tap a frame up to the choice, and one more that shows its buttons.
    for (int i = 0; i <= choice; ++i) {
        // Runs choice + 1 times: a choice at 12 gives 13 taps.
        route += "tap 400 300\n";
    }
    return route + "tick 3\ntap button_choice_b\ntick 12\npress 400 300\ntick 3\nrelease 400 300\n"
                   "inputs press 400 300 release 400 300 key 67\ntick 100\n";
}

program_result run_program(const std::string& args, bool prefix)
{
    program_result r;
    // The redirection comes last, so if the arguments send output to a file, errors follow it
    // there.
    const std::string command = (prefix ? std::string(ML_PROGRAM) + " " : std::string()) + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    char buf[4096];
    while (pipe != nullptr && std::fgets(buf, sizeof buf, pipe) != nullptr) {
        r.output += buf;
    }
    const int status = pipe != nullptr ? ::pclose(pipe) : -1;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

} // namespace ml::test

namespace ml::test {

bool is_whole(const std::string& ini, const std::vector<std::pair<std::string, std::string>>& texts,
              const std::vector<std::string>& numbers)
{
    const ini_document doc = ini_document::parse(ini);
    for (const auto& [key, text] : texts) {
        if (doc.value("save1", key) != text) {
            return false;
        }
    }
    const auto first = numbers.empty() ? std::nullopt : doc.number("save1", numbers.front());
    // Testing first matters: without it, keys that are all missing would compare equal and pass.
    // Values 7, 7, 8 fail at the third; an empty list passes.
    return std::ranges::all_of(numbers, [&](const std::string& key) { return first && doc.number("save1", key) == first; });
}

} // namespace ml::test

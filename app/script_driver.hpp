#pragma once

#include "app/recording_stamp.hpp"
#include "game/runtime/driver_host.hpp"

#include <iosfwd>
#include <string>

namespace ml {

// Plays commands, one a line, and prints one JSON object a line for each:
//   tick [N] | tap X Y | tap KIND | press X Y | release X Y | key CODE | inputs EVENT... | answer TEXT |
//   answer_base64 DATA | state | frame | save | savefile "TEXT"|base64 DATA|none | scene NAME |
//   shot FILE.png | reload
// A line it cannot read prints {"error": "line N: ..."} and the driver goes on.
// Returns the number of error lines.
// With `check`, the "#" lines before the first command are a recording's
// stamp: played against other scripts, the replay stops at once with an error
// line saying what differs, unless `force` (then it says so on standard error
// and plays on).
int run_script(driver_host& host, std::istream& in, std::ostream& out, replay_check* check = nullptr,
               bool force = false);

// The most ticks one `tick N` runs: an hour of game time at 60 ticks a second,
// far past any scripted route (a recording splits longer waits).
inline constexpr long long max_ticks = 60LL * 60 * 60;
// The longest command line the driver reads; a longer one is an error line.
inline constexpr std::size_t max_line_bytes = 64 * 1024;
// One line of `in` into `line`, without its newline, holding at most
// max_line_bytes (too_long says the rest was skipped); false at the end.
bool read_line(std::istream& in, std::string& line, bool& too_long);

// One command; returns the JSON line it prints.
std::string run_command(driver_host& host, const std::string& line, int line_no);

} // namespace ml

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace ml {

// What a recording ran against: the game's version, the scripts' folder and a
// hash of each chapter script. A recording's first lines say it, as comments
// that change nothing on replay:
//   # game 1.0.0
//   # scripts /home/me/midnight-letters/game/chapters
//   # script chapter_01.txt 9f2c...   (FNV-1a, 64 bits, of the file's bytes)
struct recording_stamp {
    std::string version;
    std::filesystem::path folder;
    std::vector<std::pair<std::string, std::string>> scripts; // file name, hash; in name order
};

// The stamp of the scripts in a folder now.
recording_stamp stamp_scripts(const std::string& version, const std::filesystem::path& folder);
// Its comment lines, without the "# ".
std::vector<std::string> stamp_lines(const recording_stamp& stamp);

// Reads a recording's head and says, before the first command runs, whether
// the scripts it ran against are not the ones here.
class replay_check {
public:
    explicit replay_check(recording_stamp now) : m_now(std::move(now)) {}

    // A "#" line before the first command.
    void read(const std::string& comment);
    // Once the head is read: what differs, or nothing (also when the recording
    // has no stamp, as those made before stamps were written).
    std::optional<std::string> mismatch() const;

    bool refused = false; // the replay stopped on a mismatch

private:
    recording_stamp m_now;
    recording_stamp m_then;
    bool m_stamped = false;
};

} // namespace ml

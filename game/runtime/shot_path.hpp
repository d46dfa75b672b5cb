#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace ml {

// Where a driver's `shot FILE` may write: inside `folder` (the player's --shots
// DIR, else the current folder), a relative FILE taken from there, an absolute one
// only when it is inside it. Never through `..` or a link, never over a file
// that is not already a PNG. A replay someone sends must not write anywhere else.
// Nothing when refused, with the reason in `why`.
std::optional<std::filesystem::path> shot_target(const std::filesystem::path& folder, const std::string& file,
                                                 std::string& why);

// A screenshot written whole or not at all, where shot_target allows. The
// folder it goes in is held open from the check on, the bytes go to a new
// temporary file in it and only then take the file's name, so that a link or
// folder swapped in after the check is never written through, and a file that
// is not a PNG found there at the end is left as it is.
class shot_file {
public:
    // Checks as shot_target does and makes the temporary file; nothing when refused.
    static std::optional<shot_file> open(const std::filesystem::path& folder, const std::string& file,
                                         std::string& why);
    shot_file(shot_file&& other) noexcept;
    shot_file& operator=(shot_file&&) = delete;
    // Removes the temporary file unless the shot was put in place.
    ~shot_file();

    // The temporary file, open for writing.
    int fd() const { return m_fd; }
    const std::filesystem::path& path() const { return m_path; }
    // Gives the written bytes the file's name: over a PNG only, and never
    // over something that came to a new name since the check.
    bool commit(std::string& why);

private:
    shot_file(int folder, int fd, std::string name, std::string temp, std::filesystem::path path);

    int m_folder = -1;
    int m_fd = -1;
    std::string m_name;
    std::string m_temp;
    std::filesystem::path m_path;
    bool m_done = false;
};

} // namespace ml

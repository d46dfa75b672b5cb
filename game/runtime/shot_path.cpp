/*
 * Decides where a screenshot may be written and puts it there in two stages. shot_target checks
 * the name against the folder, first as text and then step by step on disk; shot_file::open
 * repeats the walk with folder descriptors and creates a temporary file beside the target. The
 * caller writes through fd() and then calls commit, which closes the file, looks at the target
 * name again and renames. The object owns both descriptors, and m_done tells its destructor
 * whether the temporary file must still be removed.
 */
#include "game/runtime/shot_path.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ml {

namespace {

// True when the file begins with the eight bytes of the PNG signature; a shorter or unreadable
// file fails the read and counts as no PNG.
bool starts_as_png(const std::filesystem::path& p)
{
    static constexpr std::array<unsigned char, 8> magic{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ifstream in(p, std::ios::binary);
    std::array<char, 8> head{};
    if (!in.read(head.data(), head.size())) {
        return false;
    }
    for (std::size_t i = 0; i < magic.size(); ++i) {
        if (static_cast<unsigned char>(head[i]) != magic[i]) {
            return false;
        }
    }
    return true;
}

// The same for a file in an open folder, read without following a link.
bool is_png_at(int folder, const std::string& name)
{
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st{};
    // The open may have reached a FIFO or a device without waiting, so the type is checked before
    // a byte is read.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        std::array<unsigned char, 8> head{};
        ok = ::read(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size()) &&
             head == std::array<unsigned char, 8>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    }
    ::close(fd);
    return ok;
}

// Moves `from` to `to` in one folder unless something has that name by now.
int rename_no_replace(int folder, const char* from, const char* to)
{
#if defined(RENAME_NOREPLACE)
    if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    // EINVAL and ENOSYS mean that the file system or kernel lacks this flag or call, so the link
    // below does the job. Another error, such as EEXIST, is final and stays in errno for commit.
    if (errno != EINVAL && errno != ENOSYS) {
        return -1;
    }
#endif
    // A second name that cannot replace anything, then the first one goes.
    if (::linkat(folder, from, folder, to, 0) != 0) {
        return -1;
    }
    ::unlinkat(folder, from, 0);
    return 0;
}

} // namespace

std::optional<std::filesystem::path> shot_target(const std::filesystem::path& folder, const std::string& file,
                                                 std::string& why)
{
    namespace fs = std::filesystem;
    const std::string refused = "shot " + file + ": ";
    std::error_code ec;
    // The folder is compared as text below, so it is first made absolute and freed of "." and ".."
    // steps.
    fs::path base = fs::absolute(folder, ec).lexically_normal();
    if (!base.has_filename() && base.has_parent_path()) {
        base = base.parent_path(); // "." is "/x/", named as "/x"
    }
    if (ec || file.empty()) {
        why = refused + "no folder for screenshots";
        return std::nullopt;
    }
    fs::path rel = fs::path(file);
    // Checked before normalising, which would fold "a/../b" into "b" and hide the step.
    for (const auto& part : rel) {
        if (part == "..") {
            why = refused + "a screenshot stays inside " + base.string() + " (no ..)";
            return std::nullopt;
        }
    }
    if (rel.is_absolute()) {
        // A folder given through a link (/tmp on some systems) still holds its own absolute paths.
        fs::path inside = rel.lexically_normal().lexically_relative(base);
        // With the folder /x/shots, /x/shots/a/1.png gives a/1.png, while /x/1.png gives ../1.png,
        // whose first step shows that it lies outside. The second try uses the folder's real path.
        if (inside.empty() || *inside.begin() == "..") {
            const fs::path real = fs::canonical(base, ec);
            inside = ec ? fs::path() : rel.lexically_normal().lexically_relative(real);
        }
        if (inside.empty() || *inside.begin() == ".." || inside == ".") {
            why = refused + "outside the screenshot folder " + base.string() + " (name it with --shots DIR)";
            return std::nullopt;
        }
        rel = inside;
    }
    rel = rel.lexically_normal();
    if (rel.empty() || rel == "." || !rel.has_filename()) {
        why = refused + "not a file name";
        return std::nullopt;
    }
    // Every step below the folder is a real folder, and the file itself no link.
    fs::path at = base;
    for (auto part = rel.begin(); part != rel.end(); ++part) {
        at /= *part;
        struct stat st{};
        // lstat looks at a link itself, not at where it leads. A step that cannot be found is
        // accepted in last place alone, since folders are not created here.
        if (::lstat(at.c_str(), &st) != 0) {
            if (std::next(part) != rel.end()) {
                why = refused + "no folder " + at.string();
                return std::nullopt;
            }
            break; // a new file
        }
        if (S_ISLNK(st.st_mode)) {
            why = refused + at.string() + " is a link, which a screenshot never follows";
            return std::nullopt;
        }
        const bool last = std::next(part) == rel.end();
        if (!last && !S_ISDIR(st.st_mode)) {
            why = refused + at.string() + " is not a folder";
            return std::nullopt;
        }
        if (last && (!S_ISREG(st.st_mode) || !starts_as_png(at))) {
            why = refused + at.string() + " exists and is not a PNG; it is left as it is";
            return std::nullopt;
        }
    }
    return at;
}

} // namespace ml

namespace ml {

shot_file::shot_file(int folder, int fd, std::string name, std::string temp, std::filesystem::path path)
    : m_folder(folder), m_fd(fd), m_name(std::move(name)), m_temp(std::move(temp)), m_path(std::move(path))
{
}

// The source is left with both descriptors at -1 and m_done true, so its destructor closes and
// removes nothing.
shot_file::shot_file(shot_file&& other) noexcept
    : m_folder(std::exchange(other.m_folder, -1)), m_fd(std::exchange(other.m_fd, -1)),
      m_name(std::move(other.m_name)), m_temp(std::move(other.m_temp)), m_path(std::move(other.m_path)),
      m_done(std::exchange(other.m_done, true))
{
}

shot_file::~shot_file()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    if (m_folder >= 0) {
        if (!m_done) {
            ::unlinkat(m_folder, m_temp.c_str(), 0);
        }
        ::close(m_folder);
    }
}

std::optional<shot_file> shot_file::open(const std::filesystem::path& folder, const std::string& file,
                                         std::string& why)
{
    namespace fs = std::filesystem;
    const std::optional<fs::path> target = shot_target(folder, file, why);
    if (!target) {
        return std::nullopt;
    }
    const std::string refused = "shot " + file + ": ";
    std::error_code ec;
    fs::path base = fs::absolute(folder, ec).lexically_normal();
    if (!base.has_filename() && base.has_parent_path()) {
        base = base.parent_path();
    }
    // shot_target built the path by adding steps to the same base, so this gives those steps back.
    const fs::path rel = target->lexically_relative(base);
    // The folder itself may be named through a link; below it, every step is opened without following one.
    int dir = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // For a/b/1.png this opens a from the base and b from a, then stops before the file name. The
    // previous descriptor is closed at each step, and a failed step leaves -1, which ends the
    // loop.
    for (auto part = rel.begin(); dir >= 0 && std::next(part) != rel.end(); ++part) {
        const int next = ::openat(dir, part->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(dir);
        dir = next;
    }
    if (dir < 0) {
        why = refused + "the folder changed while the screenshot was taken";
        return std::nullopt;
    }
    const std::string name = target->filename().string();
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", static_cast<unsigned>(random()));
        const std::string temp = "." + name + suffix + ".tmp";
        // O_EXCL fails when the name is taken, even by a link, so the file is new. For 1.png the
        // name looks like .1.png.0012abcd.tmp; a taken one is tried again with another number, up
        // to 100 attempts in all.
        const int fd = ::openat(dir, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            return shot_file(dir, fd, name, temp, *target);
        }
        if (errno != EEXIST) {
            break;
        }
    }
    why = refused + "cannot write in " + target->parent_path().string();
    ::close(dir);
    return std::nullopt;
}

bool shot_file::commit(std::string& why)
{
    const std::string refused = "shot " + m_path.string() + ": ";
    // close can report a write error that came late, so its result counts too. m_fd becomes -1
    // beforehand, which keeps the destructor from closing it again and makes a second commit fail
    // here.
    if (m_done || m_fd < 0 || ::close(std::exchange(m_fd, -1)) != 0) {
        why = refused + "the screenshot could not be written whole";
        return false;
    }
    struct stat st{};
    const bool exists = ::fstatat(m_folder, m_name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    int moved = -1;
    if (!exists) {
        // A new name goes through the rename that replaces nothing, so a file created between the
        // lookup and the move stays.
        moved = rename_no_replace(m_folder, m_temp.c_str(), m_name.c_str());
    } else if (exists && is_png_at(m_folder, m_name)) {
        moved = ::renameat(m_folder, m_temp.c_str(), m_folder, m_name.c_str());
    } else {
        // Set by hand so that the message below uses the wording for a taken name.
        errno = EEXIST;
    }
    if (moved != 0) {
        why = refused + (errno == EEXIST ? "something else came to that name meanwhile; it is left as it is"
                                         : "cannot put the screenshot in place");
        return false;
    }
    m_done = true;
    return true;
}

} // namespace ml

/*
 * Holds one INI file as a parsed document between open() and close(). Reads and writes work on
 * that document in memory, and written values reach the disk at close(), which skips the disk if
 * nothing was written. close() and replace_file() share write_atomically(), which fills a
 * temporary file in the target's own folder and renames it over the target. set_aside() moves the
 * file itself to a free name and leaves the document alone. Failures come back as storage_error
 * values, mostly translated from errno.
 */
#include "platform/files/file_ini_store.hpp"

#include "game/runtime/regular_file.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ml {

namespace {

// For the target "save.ini" the prefix is ".save.ini." (10 characters), so
// ".save.ini.ab12cd34.tmp" matches. The size test demands at least one character between prefix
// and ending: ".save.ini.tmp" passes both other tests by sharing a dot, but its 13 characters are
// not more than 14.
bool is_temp_of(const std::string& name, const std::string& target_name)
{
    const std::string prefix = "." + target_name + ".";
    return name.size() > prefix.size() + 4 && name.starts_with(prefix) && name.ends_with(".tmp");
}

// A writer holds a lock on its temporary file until it is renamed or removed,
// so a temporary file nobody holds belongs to a game that died mid-save
// (killed, or the power gone) and goes, however new it is.
void remove_stale_temps(const std::filesystem::path& target)
{
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(target.parent_path(), ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        if (!is_temp_of(p.filename().string(), target.filename().string())) {
            continue;
        }
        // O_NONBLOCK keeps a pipe under such a name from hanging the open, and O_NOFOLLOW makes a
        // link fail here, so it is left in place.
        const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat st {};
        // LOCK_NB makes flock fail at once when a live writer holds the lock, and the file then
        // stays.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(p.c_str());
        }
        ::close(fd);
    }
}

std::string random_suffix()
{
    // Seeded once per process; the process id keeps two games apart even where random_device
    // repeats its values.
    static std::mt19937_64 rng{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s;
    for (int i = 0; i < 8; ++i) {
        // sizeof counts the closing zero too: 37 - 1 leaves 36 letters, indexes 0 to 35.
        s.push_back(letters[rng() % (sizeof letters - 1)]);
    }
    return s;
}

// One write() may take just part of the text: if 4096 of 10000 bytes went out, the next call
// starts at offset 4096 with 5904 left. Empty text writes nothing and succeeds.
storage_error write_all(int fd, const std::string& text)
{
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return storage_error_of(errno);
        }
        // Without this exit, a write that makes no progress would keep the loop running forever.
        if (n == 0) {
            return storage_error::disk_full;
        }
        written += static_cast<std::size_t>(n);
    }
    return storage_error::none;
}

} // namespace

// Pass errno before another system call can change it; callers below copy it first where a cleanup
// call comes between.
storage_error storage_error_of(int error_number)
{
    switch (error_number) {
    case 0: return storage_error::none;
    case EROFS:
    case EACCES:
    case EPERM: return storage_error::read_only;
    case ENOSPC:
    case EDQUOT: return storage_error::disk_full;
    case EISDIR: return storage_error::is_a_folder;
    case ENOTDIR: return storage_error::not_a_folder;
    default: return storage_error::failed;
    }
}

// The words are made to follow a colon, as in "cannot write FILE: the disk is full". The switch
// has no default, so a compiler can warn when a new enumerator lacks its words.
const char* storage_error_words(storage_error e)
{
    switch (e) {
    case storage_error::none: return "no error";
    case storage_error::read_only: return "the folder is read-only";
    case storage_error::disk_full: return "the disk is full";
    case storage_error::is_a_folder: return "a folder is in its place";
    case storage_error::not_a_folder: return "the folder cannot be made";
    case storage_error::unreadable: return "it cannot be read";
    case storage_error::not_a_file: return "something that is not a file is in its place";
    case storage_error::too_big: return "it is too big";
    case storage_error::superseded: return "a newer one was written elsewhere";
    case storage_error::pending: return "it is still being written";
    case storage_error::failed: break;
    }
    return "the write failed";
}

file_ini_store::file_ini_store(std::filesystem::path directory) : m_directory(std::move(directory)) {}

storage_error file_ini_store::open(std::string_view file)
{
    m_file = m_directory / std::string(file);
    if (!m_swept) {
        m_swept = true;
        remove_stale_temps(m_file);
    }
    // The store counts as open even if the read below fails: the document is then empty, reads
    // give their fallbacks, and set_aside() can still move the file away. A missing file is no
    // error.
    m_open = true;
    m_dirty = false;
    m_held_text = false;
    m_document = ini_document{};
    file_read read = read_regular_file(m_file, save_size_limit);
    if (!read.text) {
        struct stat st {};
        if (read.missing) {
            // A link to nothing is no save, but writing would replace the link.
            return ::lstat(m_file.c_str(), &st) == 0 ? storage_error::not_a_file : storage_error::none;
        }
        // Asked before not_regular, so that a folder gets its own answer rather than the general
        // one.
        if (::stat(m_file.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            return storage_error::is_a_folder;
        }
        if (read.not_regular) {
            return storage_error::not_a_file;
        }
        if (read.too_big) {
            return storage_error::too_big;
        }
        return read.error_number == ENOTDIR ? storage_error::not_a_folder : storage_error::unreadable;
    }
    const std::string& text = *read.text;
    m_document = ini_document::parse(text);
    // Tells a file of nothing but blanks and line ends from one with content, whatever the parser
    // made of that content.
    m_held_text = text.find_first_not_of(" \t\r\n") != std::string::npos;
    return storage_error::none;
}

std::string file_ini_store::read_text(std::string_view section, std::string_view key, std::string_view fallback)
{
    auto v = m_open ? m_document.value(section, key) : std::nullopt;
    return v ? *v : std::string(fallback);
}

double file_ini_store::read_number(std::string_view section, std::string_view key, double fallback)
{
    auto v = m_open ? m_document.number(section, key) : std::nullopt;
    return v ? *v : fallback;
}

void file_ini_store::write_text(std::string_view section, std::string_view key, std::string_view value)
{
    if (m_open) {
        m_document.set_text(section, key, value);
        // Set even when the value equals the old one, so close() then rewrites the file.
        m_dirty = true;
    }
}

void file_ini_store::write_number(std::string_view section, std::string_view key, double value)
{
    if (m_open) {
        m_document.set_number(section, key, value);
        m_dirty = true;
    }
}

bool file_ini_store::has_section(std::string_view section) const
{
    return m_open && m_document.has_section(section);
}

// With the tag "bad", "save.ini" becomes "save.bad.ini", then "save.bad-2.ini" if that is taken,
// up to "save.bad-999.ini". The result carries the name used. The store stays open, so a later
// write and close() make a new file under the old name.
set_aside_result file_ini_store::set_aside(std::string_view tag)
{
    if (!m_open) {
        return {storage_error::failed, {}};
    }
    const std::string stem = m_file.stem().string();
    const std::string ext = m_file.extension().string();
    for (int n = 1; n < 1000; ++n) {
        const std::string name = stem + "." + std::string(tag) + (n > 1 ? "-" + std::to_string(n) : "") + ext;
        const std::filesystem::path aside = m_file.parent_path() / name;
        // A hard link refuses to replace anything; where links are not to be had
        // (the browser's file system), rename to a name seen to be free.
        if (::link(m_file.c_str(), aside.c_str()) == 0) {
            if (::unlink(m_file.c_str()) != 0) {
                // Saved first, because removing the new link may overwrite errno. That removal
                // leaves the file under its old name alone.
                const int e = errno;
                ::unlink(aside.c_str());
                return {storage_error_of(e), {}};
            }
            return {storage_error::none, name};
        }
        const int e = errno;
        if (e == EEXIST) {
            continue;
        }
        // The errors listed mean that a link cannot be had here, and lead on to the rename; any
        // other error ends the attempt.
        if (e != EPERM && e != ENOSYS && e != EXDEV && e != EOPNOTSUPP && e != EMLINK) {
            return {storage_error_of(e), {}};
        }
        struct stat st {};
        // lstat also sees a link to nothing, so such a name counts as taken.
        if (::lstat(aside.c_str(), &st) == 0) {
            continue;
        }
        if (::rename(m_file.c_str(), aside.c_str()) != 0) {
            return {storage_error_of(errno), {}};
        }
        return {storage_error::none, name};
    }
    return {storage_error::failed, {}};
}

storage_error file_ini_store::close()
{
    if (!m_open) {
        return storage_error::none;
    }
    m_open = false;
    if (!m_dirty) {
        return storage_error::none;
    }
    // Cleared before the write, so a second close() does not try again and returns none. The value
    // returned here is the one report of a failed save.
    m_dirty = false;
    return write_atomically(m_file, m_document.serialise());
}

storage_error file_ini_store::replace_file(const std::filesystem::path& file, const std::optional<std::string>& text)
{
    if (!text) {
        // A file that is already gone counts as removed. If the name is a link, the link goes and
        // its target stays.
        return ::unlink(file.c_str()) == 0 || errno == ENOENT ? storage_error::none : storage_error_of(errno);
    }
    // This object just lends its write: open() is not called, so no sweep runs, and before_rename
    // is empty.
    file_ini_store writer(file.parent_path());
    return writer.write_atomically(file, *text);
}

bool file_ini_store::replace_file(const std::filesystem::path& file, const std::optional<std::string>& text,
                                  std::string& error)
{
    if (const storage_error e = replace_file(file, text); e != storage_error::none) {
        error = "cannot write " + file.string() + ": " + storage_error_words(e);
        return false;
    }
    return true;
}

// Up to the rename, a failure leaves the old file untouched. After it the new text is already in
// place, so an error from syncing the folder means that the change may not survive a power cut,
// not that the old text is back.
storage_error file_ini_store::write_atomically(const std::filesystem::path& name, const std::string& text)
{
    std::error_code ec;
    // The error is not looked at here, because the check of the folder below reports a folder that
    // could not be made.
    std::filesystem::create_directories(name.parent_path(), ec);
    struct stat st {};
    // A link stands for the file it names: the new text replaces that file,
    // and the link stays. A link to nothing is refused, never replaced.
    std::filesystem::path target = name;
    if (::lstat(name.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        target = std::filesystem::canonical(name, ec);
        if (ec || ::stat(target.c_str(), &st) != 0) {
            return storage_error::not_a_file;
        }
        if (S_ISDIR(st.st_mode)) {
            return storage_error::is_a_folder;
        }
        if (!S_ISREG(st.st_mode)) {
            return storage_error::not_a_file;
        }
    }
    // Taken from the resolved target, not from the link: a rename cannot cross file systems, so
    // the temporary file must lie beside the file it replaces.
    const std::filesystem::path folder = target.parent_path();
    if (::stat(folder.c_str(), &st) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? storage_error::not_a_folder : storage_error_of(errno);
    }
    if (!S_ISDIR(st.st_mode)) {
        return storage_error::not_a_folder;
    }
    if (::lstat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        return storage_error::is_a_folder;
    }
    // A rename would silently replace a pipe or device. A target that does not exist yet makes
    // lstat fail and passes.
    if (::lstat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        return storage_error::not_a_file;
    }

    // Each write has a temporary file of its own, made exclusively: two games on
    // one folder never write into the same one, and a link planted under the
    // name is refused rather than followed.
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder / ("." + target.filename().string() + "." + random_suffix() + ".tmp");
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // Only a name already taken is worth another try with a new suffix.
        if (fd < 0 && errno != EEXIST) {
            return storage_error_of(errno);
        }
    }
    if (fd < 0) {
        return storage_error::failed;
    }
    // Held until the file is renamed or removed: see remove_stale_temps.
    ::flock(fd, LOCK_EX | LOCK_NB);
    storage_error result = write_all(fd, text);
    // The data must be on storage before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (result == storage_error::none && ::fsync(fd) != 0) {
        result = storage_error_of(errno);
    }
    // A full disk may only show itself here, when delayed blocks are placed.
    if (::close(fd) != 0 && result == storage_error::none) {
        result = storage_error_of(errno);
    }
    if (result == storage_error::none && before_rename && !before_rename()) {
        result = storage_error::failed;
    }
    if (result == storage_error::none && ::rename(temp.c_str(), target.c_str()) != 0) {
        result = storage_error_of(errno);
    }
    if (result != storage_error::none) {
        ::unlink(temp.c_str());
        return result;
    }
    // Make the rename itself durable.
    // Make the rename itself durable. A file system that cannot sync a folder
    // (EINVAL) keeps its renames anyway; any other failure is a failed save.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        return storage_error_of(errno);
    }
    storage_error synced = storage_error::none;
    if (::fsync(dir) != 0 && errno != EINVAL && errno != ENOTSUP) {
        synced = storage_error_of(errno);
    }
    ::close(dir);
    return synced;
}

} // namespace ml

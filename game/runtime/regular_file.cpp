/*
 * Reads a regular file into a string under a byte limit, or says in words why it could not. Both
 * public readers share one helper and differ in what the limit means: for a whole read a longer
 * file is an error, for a read of the start it is where reading stops. The text is set as the last
 * step, so a result that has text has no error.
 */
#include "game/runtime/regular_file.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ml {

std::string size_in_words(std::size_t bytes)
{
    // Whole mebibytes are written as MB and the rest as a plain count, so nothing is rounded:
    // 4194304 gives "4 MB", 4194305 gives "4194305 bytes".
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) {
        return std::to_string(bytes >> 20) + " MB";
    }
    return std::to_string(bytes) + " bytes";
}

namespace {

// Up to `limit` bytes of a regular file; more is an error unless `cut` says to stop there.
file_read read_regular(const std::filesystem::path& file, std::size_t limit, bool cut)
{
    file_read r;
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int e = errno;
        r.missing = e == ENOENT;
        r.error_number = e;
        r.error = std::strerror(e);
        return r;
    }
    struct stat st {};
    // Asks the open descriptor and not the name, so the answer is about the very file that will be
    // read.
    if (::fstat(fd, &st) != 0) {
        r.error = std::strerror(errno);
        ::close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.not_regular = true;
        r.error = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
        ::close(fd);
        return r;
    }
    if (!cut && static_cast<unsigned long long>(st.st_size) > limit) {
        r.too_big = true;
        r.error = "larger than " + size_in_words(limit);
        ::close(fd);
        return r;
    }
    std::string text;
    text.reserve(std::min(static_cast<std::size_t>(st.st_size), limit));
    char buf[65536];
    while (!cut || text.size() < limit) {
        // With a cut, asks for no more than is still missing: a limit of 70000 takes 65536 bytes
        // and then 4464 when the reads come back full.
        const std::size_t want = cut ? std::min(sizeof buf, limit - text.size()) : sizeof buf;
        const ssize_t n = ::read(fd, buf, want);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (n < 0) {
            r.error_number = errno;
            r.error = std::strerror(errno);
            ::close(fd);
            return r;
        }
        if (n == 0) {
            break;
        }
        // A file that grows while it is read is held to the same limit.
        if (text.size() + static_cast<std::size_t>(n) > limit) {
            r.too_big = true;
            r.error = "larger than " + size_in_words(limit);
            ::close(fd);
            return r;
        }
        text.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    r.text = std::move(text);
    return r;
}

} // namespace

file_read read_regular_file(const std::filesystem::path& file, std::size_t limit)
{
    return read_regular(file, limit, false);
}

file_read read_file_start(const std::filesystem::path& file, std::size_t bytes)
{
    return read_regular(file, bytes, true);
}

} // namespace ml

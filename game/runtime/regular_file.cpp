#include "game/runtime/regular_file.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ml {

std::string size_in_words(std::size_t bytes)
{
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) {
        return std::to_string(bytes >> 20) + " MB";
    }
    return std::to_string(bytes) + " bytes";
}

file_read read_regular_file(const std::filesystem::path& file, std::size_t limit)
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
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        r.too_big = true;
        r.error = "larger than " + size_in_words(limit);
        ::close(fd);
        return r;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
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

} // namespace ml

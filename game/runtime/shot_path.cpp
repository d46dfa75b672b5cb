#include "game/runtime/shot_path.hpp"

#include <array>
#include <fstream>

#include <sys/stat.h>

namespace ml {

namespace {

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

} // namespace

std::optional<std::filesystem::path> shot_target(const std::filesystem::path& folder, const std::string& file,
                                                 std::string& why)
{
    namespace fs = std::filesystem;
    const std::string refused = "shot " + file + ": ";
    std::error_code ec;
    fs::path base = fs::absolute(folder, ec).lexically_normal();
    if (!base.has_filename() && base.has_parent_path()) {
        base = base.parent_path(); // "." is "/x/", named as "/x"
    }
    if (ec || file.empty()) {
        why = refused + "no folder for screenshots";
        return std::nullopt;
    }
    fs::path rel = fs::path(file);
    for (const auto& part : rel) {
        if (part == "..") {
            why = refused + "a screenshot stays inside " + base.string() + " (no ..)";
            return std::nullopt;
        }
    }
    if (rel.is_absolute()) {
        // A folder given through a link (/tmp on some systems) still holds its own absolute paths.
        fs::path inside = rel.lexically_normal().lexically_relative(base);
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

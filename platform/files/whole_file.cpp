/*
 * Writes the text to a sibling file with ".replacing" added to its name, then renames that over
 * the target, so a failed write leaves the old file as it was.
 */
#include "platform/files/whole_file.hpp"

#include <fstream>

namespace ml {

bool replace_whole_file(const std::filesystem::path& file, const std::optional<std::string>& text,
                        std::string& error)
{
    std::error_code ec;
    if (!text) {
        // Removing a file that does not exist sets no error and counts as success.
        std::filesystem::remove(file, ec);
        if (ec) {
            error = "cannot remove " + file.string() + ": " + ec.message();
        }
        return !ec;
    }
    std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path part = file;
    part += ".replacing";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << *text;
        out.flush();
        if (!out) {
            error = "cannot write " + part.string();
            out.close();
            std::filesystem::remove(part, ec);
            return false;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (ec) {
        // The message is built before the cleanup, which overwrites ec.
        error = "cannot write " + file.string() + ": " + ec.message();
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

} // namespace ml

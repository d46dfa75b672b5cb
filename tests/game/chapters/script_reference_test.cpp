/*
 * Holds the script reference in game/chapters/README.md to the messages that the checking code can
 * give. The test reads C++ sources as plain text, pulls the fixed parts of their error messages
 * out with regular expressions, and looks for each part in the README. A reworded message
 * therefore fails here until the reference says the same.
 */
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <regex>

namespace ml {

namespace {

// The fixed pieces of every message a checker file can give: the string
// literals of its error(...), push_back(...) and .error = ... calls.
std::vector<std::string> message_pieces(const std::string& source)
{
    std::vector<std::string> out;
    // The capture runs to the next semicolon, across line breaks, so a message joined from several
    // literals and values gives each of its literals.
    static const std::regex call(R"re((?:\berror\(\s*\w+\s*,|errors\.push_back\(|\.error\s*=)([^;]*);)re");
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    for (auto c = std::sregex_iterator(source.begin(), source.end(), call); c != std::sregex_iterator(); ++c) {
        const std::string args = (*c)[1];
        for (auto l = std::sregex_iterator(args.begin(), args.end(), literal); l != std::sregex_iterator(); ++l) {
            std::string piece = std::regex_replace(std::string((*l)[1]), std::regex(R"re(\\(.))re"), "$1");
            const auto first = piece.find_first_not_of(" :,'(");
            const auto last = piece.find_last_not_of(" :,'(");
            // Trimming drops the joints around inserted values: ": unknown key '" would leave
            // "unknown key". Pieces under six characters are too common to prove anything.
            if (first != std::string::npos && last - first + 1 >= 6) {
                out.push_back(piece.substr(first, last - first + 1));
            }
        }
    }
    return out;
}

} // namespace

TEST(script_reference, names_every_message_the_checker_can_give)
{
    std::string readme = test::read_text(std::string(ML_SOURCE_DIR) + "/game/chapters/README.md");
    // A Markdown table cell writes a pipe as \|, while the sources hold a bare one.
    readme = std::regex_replace(readme, std::regex(R"re(\\\|)re"), "|");
    std::size_t pieces = 0;
    for (const char* file : {"game/chapters/chapter_loader.cpp", "game/runtime/text_scan.cpp", "game/game.cpp",
                             "game/live_reload.cpp", "game/runtime/asset_catalog.cpp", "game/state/settings.cpp",
                             "platform/sdl/asset_check.cpp"}) {
        for (const std::string& piece : message_pieces(test::read_text(std::string(ML_SOURCE_DIR) + "/" + file))) {
            ++pieces;
            EXPECT_NE(readme.find(piece), std::string::npos)
                << file << " can say \"" << piece << "\", and game/chapters/README.md's reference does not";
        }
    }
    // Without this floor, a pattern that stopped matching would leave nothing to compare and the
    // test would pass.
    EXPECT_GT(pieces, 80u) << "the messages were found in the sources";
}

} // namespace ml

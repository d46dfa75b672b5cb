#include "platform/sdl/text_field.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ml {
namespace {

// Runs one key a letter: t types "x", b backspace, d delete, < > left and right,
// h and e home and end, a select all.
text_field edited(const std::string& filled, const std::string& keys)
{
    text_field f(filled);
    for (const char k : keys) {
        switch (k) {
        case 't': f.type("x"); break;
        case 'b': f.backspace(); break;
        case 'd': f.erase_forward(); break;
        case '<': f.left(); break;
        case '>': f.right(); break;
        case 'h': f.home(); break;
        case 'e': f.end(); break;
        case 'a': f.select_all(); break;
        default: ADD_FAILURE() << "unknown key " << k;
        }
    }
    return f;
}

TEST(text_field, opens_with_the_filled_in_text_selected_so_typing_replaces_it)
{
    text_field f("Player");
    EXPECT_TRUE(f.has_selection());
    EXPECT_EQ(f.selection_start(), 0u);
    EXPECT_EQ(f.selection_end(), 6u);
    f.type("Zoë");
    EXPECT_EQ(f.text(), "Zoë");
    EXPECT_FALSE(f.has_selection());
    EXPECT_EQ(f.caret(), f.text().size());
}

TEST(text_field, keys_on_a_selection_and_without_one)
{
    struct row {
        const char* filled;
        const char* keys;
        const char* text;
        std::size_t caret;
    };
    const row rows[] = {
        {"Player", "b", "", 0},           // the selection goes
        {"Player", "d", "", 0},
        {"Player", ">t", "Playerx", 7},   // right ends the selection at its end: typing appends
        {"Player", "<t", "xPlayer", 1},   // left at its start
        {"Player", "et", "Playerx", 7},
        {"Player", "ht", "xPlayer", 1},
        {"Player", ">bb", "Play", 4},     // then backspace deletes one character each
        {"Player", "h>d", "Payer", 1},
        {"Zoë", ">b", "Zo", 2},           // a character, not a byte
        {"Zoë", "h>>d", "Zo", 2},
        {"Player", ">ta", "Playerx", 7},  // Ctrl+A selects everything again...
        {"Player", ">tat", "x", 1},       // ...so typing replaces it all
        {"", "t", "x", 1},
        {"", "bd<>", "", 0},
    };
    for (const row& r : rows) {
        const text_field f = edited(r.filled, r.keys);
        EXPECT_EQ(f.text(), r.text) << r.filled << " " << r.keys;
        EXPECT_EQ(f.caret(), r.caret) << r.filled << " " << r.keys;
    }
    EXPECT_TRUE(edited("Player", ">ta").has_selection());
}

} // namespace
} // namespace ml

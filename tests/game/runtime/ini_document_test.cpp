/*
 * Checks the INI text format in two ways: values are written to a document, serialised and parsed
 * again, or hand-made text, some of it damaged, is parsed directly. Values are found by section
 * and key, and a lookup gives an optional, so a missing or unreadable value can be told from an
 * empty text.
 */
#include "game/runtime/ini_document.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace ml {

TEST(ini_document, every_text_reads_back_byte_for_byte)
{
    // Most of these hold something the format itself uses, such as quotes, separators, brackets or
    // line ends. Written without escaping, they would end the value early or be read as another
    // line.
    const std::string texts[] = {
        "",
        "  leading and trailing  ",
        "quote \" and 'apostrophe'",
        "a = b; c # d",
        "[not a section]",
        "back\\slash \\n not a newline",
        "line one\nline two\r\n",
        "tab\there",
        "Ελένη 花子 😀",
        "\"",
        "=",
    };
    ini_document doc;
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        doc.set_text("save1", "k" + std::to_string(i), texts[i]);
    }
    const ini_document back = ini_document::parse(doc.serialise());
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(back.value("save1", "k" + std::to_string(i)), texts[i]) << "text " << i;
    }
}

TEST(ini_document, every_number_reads_back_bit_for_bit)
{
    const double numbers[] = {3.5, -2, 0.1, 1e300, -0.0, 5e-324, 1.0 / 3, 37, std::numeric_limits<double>::max()};
    ini_document doc;
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        doc.set_number("save1", "n" + std::to_string(i), numbers[i]);
    }
    const ini_document back = ini_document::parse(doc.serialise());
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        const auto v = back.number("save1", "n" + std::to_string(i));
        ASSERT_TRUE(v.has_value()) << "number " << i;
        // The bytes are compared because == takes -0.0 and 0.0 as equal and would hide a lost
        // sign.
        EXPECT_EQ(std::memcmp(&*v, &numbers[i], sizeof(double)), 0) << numbers[i] << " came back as " << *v;
    }
}

TEST(ini_document, a_number_that_is_not_finite_reads_as_missing)
{
    // The whole value must be a number, so 12abc is refused rather than read as 12, and 1e999 is
    // too large for a double. Quotes around a number and spaces beside it do no harm.
    const auto doc = ini_document::parse("[s]\na=nan\nb=inf\nc=-inf\nd=12abc\ne=\nf=\"4\"\ng=1e999\nh= 7 \n");
    for (const char* key : {"a", "b", "c", "d", "e", "g"}) {
        EXPECT_FALSE(doc.number("s", key).has_value()) << key;
    }
    EXPECT_EQ(doc.number("s", "f"), 4);
    EXPECT_EQ(doc.number("s", "h"), 7);
}

TEST(ini_document, torn_and_garbage_files_lose_only_what_they_cannot_hold)
{
    // Cut off inside a quoted value: that key is unreadable, the ones before it stand.
    const auto torn = ini_document::parse("[save1]\nplayer_name=\"Ann\"\ngpa=3.5\ndating=\"Sin");
    EXPECT_EQ(torn.value("save1", "player_name"), "Ann");
    EXPECT_EQ(torn.number("save1", "gpa"), 3.5);
    EXPECT_FALSE(torn.value("save1", "dating").has_value());

    const std::string garbage("\x00\xff\xfe[[[=]]]\n=\n\x01\x02 key without equals\n[save1\ngpa=2\n", 40);
    const auto junk = ini_document::parse(garbage);
    EXPECT_FALSE(junk.number("save1", "gpa").has_value());
    EXPECT_TRUE(ini_document::parse("").serialise().empty());
}

TEST(ini_document, writing_a_key_again_replaces_it_in_place)
{
    ini_document doc = ini_document::parse("[save1]\na=1\nb=\"x\"\n[other]\nz=9\n");
    doc.set_number("save1", "a", 2);
    doc.set_text("save1", "c", "new");
    // The key a keeps its place with the new value, c goes to the end of its own section and not
    // of the document, and the blank line between sections comes from serialise().
    EXPECT_EQ(doc.serialise(), "[save1]\na=2\nb=\"x\"\nc=\"new\"\n\n[other]\nz=9\n");
}

} // namespace ml

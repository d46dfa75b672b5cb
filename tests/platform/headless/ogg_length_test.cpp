/*
 * Checks how a playing time is worked out from the bytes of an Ogg Vorbis sound, and that a sound
 * without one is reported by its path. Small streams are built in memory with just a sample rate
 * and page positions, not real audio. The first test feeds them straight to the reader; the second
 * writes them to disk and goes through an asset catalog.
 */
#include "platform/headless/ogg_length.hpp"

#include "game/runtime/asset_catalog.hpp"
#include "tests/test_support.hpp"

#include <gtest/gtest.h>

#include <cstdint>

namespace ml {

namespace {

// Writes the lowest byte first, the order Ogg and Vorbis use: le(44100, 4) gives the bytes 44 AC
// 00 00 in hex.
std::string le(std::uint64_t v, int bytes)
{
    std::string s;
    for (int i = 0; i < bytes; ++i) {
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
    return s;
}

// An identification header at `rate`, then one page header per granule position.
std::string ogg(std::uint32_t rate, std::initializer_list<std::int64_t> granules)
{
    std::string s = "OggS" + std::string(23, '\0');
    // After the packet type and name come the version, two channels and the rate. The length 7 is
    // the type byte plus the six letters.
    s += std::string("\x01vorbis", 7) + le(0, 4) + le(2, 1) + le(rate, 4) + std::string(16, '\0');
    for (const std::int64_t g : granules) {
        // The position sits at byte 6 of a 27-byte page header: 4 + 2 + 8 + 13. A granule of -1
        // becomes eight FF bytes, which in Ogg means that no packet ends on the page.
        s += "OggS" + std::string(2, '\0') + le(static_cast<std::uint64_t>(g), 8) + std::string(13, '\0') + "data";
    }
    return s;
}

} // namespace

TEST(ogg_length, reads_the_last_page_that_gives_a_length_and_refuses_one_out_of_range)
{
    struct case_row {
        const char* name;
        std::string data;
        std::optional<double> seconds;
    };
    // Seconds are the last usable position divided by the rate: 88200 / 44100 is 2.0, and 48000 /
    // 48000 is 1.0 with the -1 page passed over. At rate 1, 90000 is more than the 86400 seconds
    // of a day. The first page holds position 0, yet the row with only -1 pages expects no length
    // rather than zero.
    const case_row rows[] = {
        {"two seconds", ogg(44100, {0, 44100, 88200}), 2.0},
        {"last page ends no packet", ogg(48000, {48000, -1}), 1.0},
        {"no page ends a packet", ogg(48000, {-1, -1}), std::nullopt},
        {"negative", ogg(48000, {-5}), std::nullopt},
        {"over a day", ogg(1, {90000}), std::nullopt},
        {"rate 0", ogg(0, {100}), std::nullopt},
        {"not ogg", "RIFF....WAVEfmt ", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const case_row& r : rows) {
        EXPECT_EQ(ogg_vorbis_seconds(std::string_view(r.data)), r.seconds) << r.name;
    }
}

TEST(ogg_length, a_sound_without_a_length_is_named_at_start)
{
    test::temp_dir dir;
    test::write_text(dir.path() / "good.ogg", ogg(44100, {44100}));
    test::write_text(dir.path() / "bad.ogg", ogg(44100, {-1}));
    const asset_catalog assets = asset_catalog::parse("sound a good.ogg\nsound b bad.ogg\n", dir.path(), "assets.txt");
    // The catalog itself must accept both files, so the error below can only come from the length
    // check.
    ASSERT_TRUE(assets.errors().empty()) << assets.errors().front();
    const auto errors = check_sound_lengths(assets);
    // Exactly one error means good.ogg passed, and makes the call to front() below valid.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors.front().starts_with((dir.path() / "bad.ogg").string() + ": cannot read its playing time"))
        << errors.front();
}

} // namespace ml

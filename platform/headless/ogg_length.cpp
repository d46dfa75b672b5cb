#include "platform/headless/ogg_length.hpp"

#include "game/runtime/asset_catalog.hpp"
#include "game/runtime/regular_file.hpp"

#include <cstdint>
#include <cstring>

namespace ml {

namespace {

// Longer than any sound a game plays; also keeps the tick count far from overflow.
constexpr double longest_seconds = 24 * 60 * 60;

std::uint64_t read_le(const unsigned char* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | p[i];
    }
    return v;
}

} // namespace

std::optional<double> ogg_vorbis_seconds(std::string_view text)
{
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    // Identification header: "\x01vorbis", version (4), channels (1), rate (4).
    const unsigned char id[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    std::uint64_t rate = 0;
    for (std::size_t i = 0; i + 16 < size && i < 4096; ++i) {
        if (std::memcmp(&data[i], id, sizeof id) == 0) {
            rate = read_le(&data[i + 12], 4);
            break;
        }
    }
    if (rate == 0) {
        return std::nullopt;
    }
    // A page header is 27 bytes, the granule position at offset 6.
    for (std::size_t i = size >= 27 ? size - 27 + 1 : 0; i-- > 0;) {
        if (std::memcmp(&data[i], "OggS", 4) != 0) {
            continue;
        }
        const auto granule = static_cast<std::int64_t>(read_le(&data[i + 6], 8));
        // -1 marks a page on which no packet ends: the length is on an earlier page.
        if (granule == -1) {
            continue;
        }
        if (granule < 0) {
            return std::nullopt;
        }
        const double seconds = static_cast<double>(granule) / static_cast<double>(rate);
        // The header pages end at 0: a sound that ends there too has no length to time.
        return seconds > 0 && seconds <= longest_seconds ? std::optional<double>(seconds) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> ogg_vorbis_seconds(const std::filesystem::path& file)
{
    const file_read data = read_regular_file(file, asset_size_limit);
    if (!data.text) {
        return std::nullopt;
    }
    return ogg_vorbis_seconds(std::string_view(*data.text));
}

std::vector<std::string> check_sound_lengths(const asset_catalog& assets)
{
    std::vector<std::string> errors;
    for (const auto& [name, s] : assets.sounds()) {
        const std::filesystem::path file = assets.root() / s.file;
        // A link that loops is as missing as no file: named, never thrown.
        std::error_code ec;
        const bool there = std::filesystem::exists(file, ec);
        if (ec) {
            errors.push_back("missing file " + file.string() + " (" + ec.message() + ")");
            continue;
        }
        if (there && !ogg_vorbis_seconds(file)) {
            errors.push_back(file.string() + ": cannot read its playing time (not Ogg Vorbis, or no page gives a length above 0 and up to 24 hours)");
        }
    }
    return errors;
}

} // namespace ml

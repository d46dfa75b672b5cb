#include "platform/headless/ogg_length.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace ml {

namespace {

std::uint64_t read_le(const unsigned char* p, int bytes)
{
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = (v << 8) | p[i];
    }
    return v;
}

} // namespace

std::optional<double> ogg_vorbis_seconds(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Identification header: "\x01vorbis", version (4), channels (1), rate (4).
    const unsigned char id[] = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    std::uint64_t rate = 0;
    for (std::size_t i = 0; i + 16 < data.size() && i < 4096; ++i) {
        if (std::memcmp(&data[i], id, sizeof id) == 0) {
            rate = read_le(&data[i + 12], 4);
            break;
        }
    }
    if (rate == 0) {
        return std::nullopt;
    }
    for (std::size_t i = data.size() >= 27 ? data.size() - 27 : 0; i-- > 0;) {
        if (data[i] == 'O' && data[i + 1] == 'g' && data[i + 2] == 'g' && data[i + 3] == 'S') {
            const std::uint64_t granule = read_le(&data[i + 6], 8);
            return static_cast<double>(granule) / static_cast<double>(rate);
        }
    }
    return std::nullopt;
}

} // namespace ml

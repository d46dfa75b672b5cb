#pragma once

#include <filesystem>
#include <optional>

namespace ml {

// The playing time of an Ogg Vorbis file in seconds, from its last page's
// granule position and its identification header's sample rate.
std::optional<double> ogg_vorbis_seconds(const std::filesystem::path& file);

} // namespace ml

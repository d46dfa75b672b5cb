#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ml {

class asset_catalog;

// The playing time of an Ogg Vorbis file in seconds, from the granule position
// of its last page that has one and its identification header's sample rate.
// Nothing for a file that is not one, or whose length is out of all reason.
std::optional<double> ogg_vorbis_seconds(std::string_view data);
std::optional<double> ogg_vorbis_seconds(const std::filesystem::path& file);

// Every sound of the list whose length cannot be read, as "FILE: what is wrong".
std::vector<std::string> check_sound_lengths(const asset_catalog& assets);

} // namespace ml

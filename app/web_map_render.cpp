#include "app/map_render.hpp"

#include <cerrno>

namespace ml {

// A browser page starts no programs (the story map is a desktop tool).
int render_map(const std::filesystem::path&, const std::filesystem::path&)
{
    return ENOSYS;
}

} // namespace ml

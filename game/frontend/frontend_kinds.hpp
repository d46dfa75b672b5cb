#pragma once

namespace ml {

class kind_registry;
struct settings;

// Registers the splash, title, menu and side-screen kinds.
void add_frontend_kinds(kind_registry& kinds, const settings& config);

} // namespace ml

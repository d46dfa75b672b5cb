/*
 * Bundles the back-end's own members and the caller's assets into services.
 */
#include "game/quiet_backend.hpp"

namespace ml {

services quiet_backend::make_services(const asset_catalog& assets)
{
    return services{m_draw, m_sound, m_ini, m_prompt, m_link, m_ad, m_proc, assets, m_speech};
}

} // namespace ml

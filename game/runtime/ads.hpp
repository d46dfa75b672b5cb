#pragma once

#include <string_view>

namespace ml {

// The advertising service. Every call returns at once; the game never waits
// for an advert and nothing follows from whether one was shown.
class ads {
public:
    virtual ~ads() = default;
    virtual void init(std::string_view ad_unit) = 0;
    virtual void load_fullscreen() = 0;
    // Shows the full-screen advert loaded last, if any.
    virtual void show_fullscreen() = 0;
    virtual void remove_banner() = 0;
};

} // namespace ml

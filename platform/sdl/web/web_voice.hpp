#pragma once

#include "game/runtime/voice.hpp"

namespace ml {

// The browser's voice: the page's speech synthesis. A new line cancels what is
// still queued, so the voice is never behind the screen.
class web_voice final : public voice {
public:
    void say(std::string_view text) override;
    void hush() override;
    std::string problem() const override;
};

} // namespace ml

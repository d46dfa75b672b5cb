#pragma once

#include "game/runtime/voice.hpp"

#include <string>

namespace ml {

// The desktop's voice: the speech service of the session (speech-dispatcher),
// reached the first time the game speaks, so a player who never turns the voice
// on never starts it. Without the service, or in a build without its client
// library, the voice stays silent and says why.
class sdl_voice final : public voice {
public:
    sdl_voice() = default;
    ~sdl_voice() override;
    sdl_voice(const sdl_voice&) = delete;
    sdl_voice& operator=(const sdl_voice&) = delete;

    void say(std::string_view text) override;
    void hush() override;
    std::string problem() const override;

private:
    bool connect() const;

    // The library's connection, kept opaque: its header is the .cpp's alone.
    mutable void* m_connection = nullptr;
    mutable bool m_tried = false;
    mutable std::string m_problem;
};

} // namespace ml

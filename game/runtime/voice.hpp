#pragma once

#include <string>
#include <string_view>

namespace ml {

// A voice that reads text aloud for a player who cannot, or would rather not,
// read the screen. Calls return at once; the speaking goes on in the back-end.
class voice {
public:
    virtual ~voice() = default;
    // Speaks the text, cutting off whatever was still being said.
    virtual void say(std::string_view text) = 0;
    // Stops speaking at once.
    virtual void hush() = 0;
    // "" while the voice can speak; otherwise one plain line saying why it cannot.
    virtual std::string problem() const = 0;
};

} // namespace ml

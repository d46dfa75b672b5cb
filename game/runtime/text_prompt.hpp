#pragma once

#include <string>
#include <string_view>

namespace ml {

// A modal prompt: returns when the player answers. The game waits meanwhile;
// a back-end must not run ticks or deliver input to the game until it returns.
class text_prompt {
public:
    virtual ~text_prompt() = default;
    // Returns the entered text, UTF-8, unchanged. On cancel it returns `filled`.
    virtual std::string ask(std::string_view message, std::string_view filled) = 0;
};

} // namespace ml

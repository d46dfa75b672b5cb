#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ml {

// The modal text prompt. Nothing waits for it: open() shows it and returns at
// once, the game goes on ticking, and the world takes the answer with
// take_answer() in the input part of each tick, so that it arrives as an input
// (a modal object keeps the story still meanwhile). An answer the back-end
// already holds when the prompt opens (one given ahead: the driver's `answer`,
// a replayed recording) is taken in the same tick.
class text_prompt {
public:
    virtual ~text_prompt() = default;
    // Shows the message with `filled` as the text already entered. Called only
    // while no prompt is open.
    virtual void open(std::string_view message, std::string_view filled) = 0;
    // The entered text, UTF-8, unchanged, once the player has answered (on
    // cancel: `filled`), and the prompt is closed; nothing while it is open.
    virtual std::optional<std::string> take_answer() = 0;
};

} // namespace ml

#pragma once

namespace ml {

// The game process. Both requests take effect at the end of the current tick.
class process {
public:
    virtual ~process() = default;
    virtual void end() = 0;
    virtual void restart() = 0;
};

} // namespace ml

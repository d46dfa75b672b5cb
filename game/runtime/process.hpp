#pragma once

#include <string>
#include <vector>

namespace ml {

// The game process. Both requests take effect at the end of the current tick.
class process {
public:
    virtual ~process() = default;
    virtual void end() = 0;
    virtual void restart() = 0;
};

// What every back-end does with them: the world itself ends its loop or
// rebuilds itself; the back-end keeps the requests for the driver to show.
class recorded_process final : public process {
public:
    void end() override { requests.emplace_back("end"); }
    void restart() override { requests.emplace_back("restart"); }
    std::vector<std::string> requests;
};

} // namespace ml

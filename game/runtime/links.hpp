#pragma once

#include <string_view>

namespace ml {

// Opens a web address in the system's browser or store app and returns at once.
class links {
public:
    virtual ~links() = default;
    virtual void open(std::string_view address) = 0;
};

} // namespace ml

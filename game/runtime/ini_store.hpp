#pragma once

#include <string>
#include <string_view>

namespace ml {

// A store of INI files by name. Between open and close, reads and writes go
// to the open file's document in memory; close writes it back whole if it
// changed. No call throws: a read that finds nothing returns its default, and a
// write that fails leaves the file on storage as it was.
class ini_store {
public:
    virtual ~ini_store() = default;
    virtual void open(std::string_view file) = 0;
    virtual std::string read_text(std::string_view section, std::string_view key, std::string_view fallback) = 0;
    virtual double read_number(std::string_view section, std::string_view key, double fallback) = 0;
    virtual void write_text(std::string_view section, std::string_view key, std::string_view value) = 0;
    virtual void write_number(std::string_view section, std::string_view key, double value) = 0;
    // Returns false when the file could not be written (the old file stays whole).
    virtual bool close() = 0;
};

} // namespace ml

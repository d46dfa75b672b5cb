#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ml {

// Why storage refused to read or write a file.
enum class storage_error {
    none,
    read_only,    // the folder (or the file) may not be written
    disk_full,    // no space left, or over the quota
    is_a_folder,  // a folder stands where the file should be
    not_a_folder, // the folder cannot be made, or a file stands in its place
    unreadable,   // the file is there but cannot be read (permission denied, I/O error)
    not_a_file,   // something else stands in the file's place (a FIFO, a device, a broken link)
    too_big,      // the file is larger than any save the game writes
    failed,       // anything else
    superseded,   // a newer save was made elsewhere (another tab) since this one was read
    pending,      // close() only: handed to storage that finishes later (see take_late_outcome)
};

// What became of a pending write of one file.
struct late_outcome {
    std::string file;
    storage_error error = storage_error::none;
};

// A file moved aside: where it went, or why it could not move.
struct set_aside_result {
    storage_error error = storage_error::none;
    std::string name;
};

// A store of INI files by name. Between open and close, reads and writes go
// to the open file's document in memory; close writes it back whole if it
// changed. No call throws: a read that finds nothing returns its default, and a
// write that fails leaves the file on storage as it was.
class ini_store {
public:
    virtual ~ini_store() = default;
    // Reads the file once. none when it was read or is not there at all;
    // otherwise why it could not be read (the document in memory is then empty).
    virtual storage_error open(std::string_view file) = 0;
    virtual std::string read_text(std::string_view section, std::string_view key, std::string_view fallback) = 0;
    virtual double read_number(std::string_view section, std::string_view key, double fallback) = 0;
    virtual void write_text(std::string_view section, std::string_view key, std::string_view value) = 0;
    virtual void write_number(std::string_view section, std::string_view key, double value) = 0;
    // What the open file held when it was read.
    virtual bool has_section(std::string_view section) const = 0;
    virtual bool held_text() const = 0; // anything but blanks
    // The key was in the section, whether or not its value reads as wanted.
    virtual bool has_key(std::string_view section, std::string_view key) const = 0;
    // Lines of the section that could not be read at all (see ini_document).
    virtual int unreadable_lines(std::string_view section) const = 0;
    // Moves the open file on storage aside, to a new name that carries the tag
    // ("savegame.ini" becomes "savegame.TAG.ini", numbered if that is taken);
    // never replaces another file. The document in memory stays as it is.
    virtual set_aside_result set_aside(std::string_view tag) = 0;
    // Writes the document back if it changed; none when it is on storage whole,
    // otherwise why not (the old file stays whole). pending when the store
    // finishes writing later: the file reads back new at once, and the outcome
    // comes from take_late_outcome() at a later tick.
    virtual storage_error close() = 0;
    // The outcome of the oldest pending write that has since finished, once
    // each, in the order they were made; nothing while none has finished.
    virtual std::optional<late_outcome> take_late_outcome() { return std::nullopt; }
    // True while a pending write has not finished or its outcome is not taken.
    virtual bool is_writing() const { return false; }
};

} // namespace ml

#include "game/state/save_file.hpp"

#include "game/game_context.hpp"
#include "game/names.hpp"
#include "game/runtime/world.hpp"
#include "game/state/save_notice.hpp"
#include "game/state/store.hpp"

#include <array>
#include <cmath>
#include <vector>

namespace ml {

namespace {

// The store's saved fields, in its table's order.
const std::vector<const char*> saved_keys = [] {
    std::vector<const char*> keys;
    for (const store_field& f : store_fields()) {
        if (f.is_saved()) {
            keys.push_back(f.name);
        }
    }
    return keys;
}();

} // namespace

std::span<const char* const> save_keys()
{
    return saved_keys;
}

namespace {

// Why, in a few plain words a player understands.
std::string_view plain_words(storage_error e)
{
    switch (e) {
    case storage_error::none: return "";
    case storage_error::read_only: return "the save folder is read-only";
    case storage_error::disk_full: return "the disk is full";
    case storage_error::is_a_folder: return "a folder is in the save file's place";
    case storage_error::not_a_folder: return "the save folder cannot be made";
    case storage_error::unreadable: return "the save file cannot be read";
    case storage_error::not_a_file: return "something that is not a file is in the save file's place";
    case storage_error::too_big: return "the save file is larger than 4 MB";
    case storage_error::superseded: return "a newer game was saved in another tab since";
    case storage_error::pending:
    case storage_error::failed: break;
    }
    return "the save file could not be written";
}

// The one notice line, made on first need and kept (it is persistent).
save_notice* notice(world& w)
{
    if (auto* n = w.find_first_of<save_notice>()) {
        return n;
    }
    return dynamic_cast<save_notice*>(w.create(kinds::save_notice, 0, 0));
}

void tell(world& w, std::string message)
{
    if (auto* n = notice(w)) {
        n->show(std::move(message));
    }
}

void not_saved(world& w, storage_error why)
{
    game_store(w).unsaved_progress = true;
    if (auto* n = notice(w)) {
        n->show_failure("Progress not saved: " + std::string(plain_words(why)) + ".");
    }
}

void saved(world& w, const std::string& kept_message)
{
    game_store(w).unsaved_progress = false;
    if (auto* n = w.find_first_of<save_notice>()) {
        n->clear_failure();
    }
    if (!kept_message.empty()) {
        tell(w, kept_message);
    }
}

// A save whose section is there but where a line, or a number the game
// saves, does not read: what reads is loaded, and the file is kept aside at
// the next save rather than written over.
bool is_damaged(ini_store& ini)
{
    if (!ini.has_section(save_section)) {
        return false;
    }
    if (ini.unreadable_lines(save_section) > 0) {
        return true;
    }
    for (const char* key : saved_keys) {
        const store_field* f = find_store_field(key);
        if (std::holds_alternative<double store::*>(f->member) && ini.has_key(save_section, key) &&
            std::isnan(ini.read_number(save_section, key, std::nan("")))) {
            return true;
        }
    }
    return false;
}

} // namespace

void save_game(world& w)
{
    store& s = game_store(w);
    ini_store& ini = w.ini();
    const storage_error opened = ini.open(save_file_name);
    if (opened == storage_error::is_a_folder || opened == storage_error::not_a_folder ||
        opened == storage_error::not_a_file) {
        ini.close();
        not_saved(w, opened);
        return;
    }
    // A file that is there but is no save the game can read may still be a
    // player's progress: keep it under a name that says so, never write over it.
    std::string kept;
    const bool damaged = opened == storage_error::none && is_damaged(ini);
    const bool unreadable = opened == storage_error::unreadable || opened == storage_error::too_big;
    if (unreadable || (ini.held_text() && !ini.has_section(save_section)) || damaged) {
        const char* tag = unreadable ? "unreadable" : damaged ? "damaged" : "not-a-save";
        const set_aside_result aside = ini.set_aside(tag);
        if (aside.error != storage_error::none) {
            ini.close();
            not_saved(w, aside.error);
            return;
        }
        kept = std::string("Progress saved; the old, ") + (damaged ? "damaged" : "unreadable") + " save is kept as " +
               aside.name + ".";
        game_of(w).told_damaged_save = false;
        ini.open(save_file_name);
    }
    for (const char* key : saved_keys) {
        const store_field* f = find_store_field(key);
        if (const auto* num = std::get_if<double store::*>(&f->member)) {
            ini.write_number(save_section, key, s.**num);
        } else {
            ini.write_text(save_section, key, s.*std::get<std::string store::*>(f->member));
        }
    }
    const storage_error e = ini.close();
    if (e == storage_error::pending) {
        // The file already reads back new; what storage makes of it is told at a later tick.
        s.unsaved_progress = false;
        if (auto* n = notice(w)) {
            n->watch(kept);
        }
        return;
    }
    if (e != storage_error::none) {
        not_saved(w, e);
        return;
    }
    saved(w, kept);
}

void report_save_outcome(world& w, storage_error outcome, const std::string& kept_message)
{
    if (outcome == storage_error::none) {
        saved(w, kept_message);
    } else {
        not_saved(w, outcome);
    }
}

void load_game(world& w)
{
    store& s = game_store(w);
    // The record in memory is newer than the file until a save succeeds.
    if (s.unsaved_progress) {
        return;
    }
    ini_store& ini = w.ini();
    const storage_error opened = ini.open(save_file_name);
    if (opened != storage_error::none) {
        ini.close();
        tell(w, "Saved progress not read: " + std::string(plain_words(opened)) + ".");
        return;
    }
    if (ini.held_text() && !ini.has_section(save_section)) {
        ini.close();
        tell(w, std::string("Saved progress not read: ") + save_file_name + " holds no saved game.");
        return;
    }
    for (const char* key : saved_keys) {
        const store_field* f = find_store_field(key);
        if (const auto* num = std::get_if<double store::*>(&f->member)) {
            s.**num = ini.read_number(save_section, key, s.**num);
        } else {
            auto& text = s.*std::get<std::string store::*>(f->member);
            text = ini.read_text(save_section, key, text);
        }
    }
    // Told once: the menu reads the save each time it opens.
    if (is_damaged(ini) && !game_of(w).told_damaged_save) {
        game_of(w).told_damaged_save = true;
        tell(w, std::string("Saved progress partly read: ") + save_file_name +
                    " is damaged; the next save keeps it beside the new one.");
    }
    ini.close();
}

void end_chapter(world& w)
{
    game_store(w).current_chapter += 1;
    save_game(w);
    call_ads(w);
}

void call_ads(world& w)
{
    w.ad().show_fullscreen();
}

} // namespace ml

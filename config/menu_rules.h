// The rules of menu paths and the menu records of the entry file: a path is "MAIN", then "/"
// and the upper-cased name of each level below it; a record lies under a path when its `menu`
// is that path or begins with it and "/"; each sub-menu has one record ("Y" in `is_menu`, its
// name as typed, its parent's path in `menu`). The operations that take a RecordFile move its
// cursor and change its record buffer; the caller owns the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/chosen_record.h"
#include "store/record_file.h"

// How many characters of `text` equal `ch`, ASCII lower-case letters of both taken as upper
// case. Counts the levels of a path ("/") and refuses names that hold one.
int16_t count_char(const char* text, char ch);

// The text before the last "/" of `path`; "" when it holds none.
std::string parent_path(std::string_view path);
// The text after the last "/" of `path`; the whole path when it holds none.
std::string last_component(std::string_view path);

// Whether a record whose `menu` field is `menu` lies under `path`: `menu` equals `path` or
// begins with `path` followed by "/". Byte for byte, so MAIN/GAMES2 is not under MAIN/GAMES.
bool lies_under(std::string_view menu, std::string_view path);

// `menu` (a path that lies under `old_path`) with its beginning `old_path` replaced by
// `new_path`, the rest kept: MAIN/GAMES/DOS moved from MAIN/GAMES to MAIN/PLAY is MAIN/PLAY/DOS.
std::string moved_path(std::string_view menu, std::string_view old_path, std::string_view new_path);

// How a menu record is recognised: its parent path (`menu`) and its name (`description`),
// both compared without regard to ASCII case.
struct MenuRecordKey {
    std::string parent;
    std::string name;
};

// The key of the menu record of `path` (not "MAIN"): its parent path and last component.
MenuRecordKey menu_key_of(std::string_view path);

// Walks the menu records of `entry_file` (find on field 8 "Y" from the start, continued while
// it answers RF_OK) and stops on the first that matches `key`: true, with that record read and
// the cursor behind it, so that save(RF_REWRITE) and mark_deleted act on it. False when no
// menu record matches.
bool find_menu_record(RecordFile& entry_file, const MenuRecordKey& key);

// Appends the menu record of a sub-menu `name` under the menu `parent`. Write results are not
// examined.
std::int16_t append_menu_record(RecordFile& entry_file, std::string_view parent,
                                std::string_view name);

// The path of the menu at `old_path` once it is named `new_name`: its parent path, "/" and
// the new name, upper-cased.
std::string renamed_path(std::string_view old_path, std::string_view new_name);

// Whether any record under `path` has a password (read into a buffer of its own).
bool password_under(RecordFile& entry_file, std::string_view path);

// What a rename or a delete of a menu did.
enum MenuChange : std::int16_t {
    MENU_CHANGED,        // every record of it is written
    MENU_RECORD_GONE,    // another program changed or removed its menu record: nothing written
    MENU_HAS_PASSWORDS,  // delete: a record under it has a password now: nothing written
    MENU_NOT_WRITTEN,    // the file was not written (entry_file.write_refusal() says why)
};

// Under the file's lock, and as one copy renamed over the file (all of it or nothing): gives
// the menu record `menu_record` (chosen earlier, found again by its bytes) the name
// `new_name`, and moves every record under `old_path` (its path) to renamed_path().
MenuChange rename_menu(RecordFile& entry_file, const ChosenRecord& menu_record,
                       std::string_view old_path, std::string_view new_name);

// Under the file's lock, and as one copy renamed over the file (all of it or nothing): leaves
// out the menu record `menu_record` (chosen earlier, found again by its bytes), every record
// under `path` (its path), and every record that is not active (as a pack does). Refused when
// a record under `path` has a password.
MenuChange delete_menu(RecordFile& entry_file, const ChosenRecord& menu_record,
                       std::string_view path);

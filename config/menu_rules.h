// The rules of menu paths: "MAIN", then "/" and the upper-cased name of each level below it;
// which records lie under a path; and how the one menu record of a path is found in the entry
// file. The functions that take a RecordFile move its cursor; the caller owns the file.
#pragma once

#include <string>
#include <string_view>

#include "store/record_file.h"

// The text before the last "/" of `path`; "" when it holds none.
std::string parent_path(std::string_view path);
// The text after the last "/" of `path`; the whole path when it holds none.
std::string last_component(std::string_view path);

// Whether a record whose `menu` field is `menu` lies under `path`: `menu` equals `path` or
// begins with `path` followed by "/". Byte for byte, so MAIN/GAMES2 is not under MAIN/GAMES.
bool lies_under(std::string_view menu, std::string_view path);

// The path of `path`'s menu renamed: `menu` (a path that lies under `old_path`) with its
// beginning `old_path` replaced by `new_path`, the rest kept.
std::string moved_path(std::string_view menu, std::string_view old_path,
                       std::string_view new_path);

// How a menu record is recognised: its parent path (`menu`) and its name (`description`),
// both compared without regard to ASCII case unless `exact_name` is set, in which case the
// name must match byte for byte.
struct MenuRecordKey {
    std::string parent;
    std::string name;
    bool exact_name = false;
};

// The key of the menu record of `path` (not "MAIN"): its parent path and last component.
MenuRecordKey menu_key_of(std::string_view path);

// Walks the menu records of `entry_file` (find on field 8 "Y", from the start, continued while
// it answers RF_OK) and stops on the first that matches `key`: true, with that record read
// and the cursor behind it, so that save(RF_REWRITE) and mark_deleted act on it. False when
// no menu record matches; the cursor is then somewhere in the file.
bool find_menu_record(RecordFile& entry_file, const MenuRecordKey& key);

/*
 * Works out menu paths and applies changes to whole branches of the menu tree. Renaming and
 * deleting share one pattern: find_menu_record stops on the menu's own record, which is changed at
 * once, then for_each_record walks the file and lies_under picks the records below. The second
 * step is needed because each record stores its full menu path as text.
 */
#include "config/menu_rules.h"

#include "base/ascii_case.h"
#include "store/data_files.h"

namespace {

// Calls `visit` with the `menu` of every record of the file in order, the cursor behind that
// record; stops early when `visit` returns false, or at the first record that cannot be read.
template <typename Visit>
void for_each_record(RecordFile& entry_file, Visit visit) {
    // Rewinds without reading, so the first next() delivers the first record.
    entry_file.rewind(RF_NO_READ);
    while (entry_file.next() == RF_OK) {
        if (!visit(field_text(entry_file, MenuEntryRecord::menu))) return;
    }
}

}  // namespace

// "MAIN/GAMES/DOS" holds two "/", so it gives 2; empty text gives 0.
int16_t count_char(const char* text, char ch) {
    int16_t count = 0;
    for (; *text != '\0'; ++text) {
        if (base::ascii_upper(*text) == base::ascii_upper(ch)) ++count;
    }
    return count;
}

std::string parent_path(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string last_component(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool lies_under(std::string_view menu, std::string_view path) {
    if (!menu.starts_with(path)) return false;
    // Past the prefix test `menu` is at least as long as `path`, so once equal lengths are ruled
    // out the index is within range.
    return menu.size() == path.size() || menu[path.size()] == '/';
}

std::string moved_path(std::string_view menu, std::string_view old_path,
                       std::string_view new_path) {
    std::string moved(new_path);
    // Requires that `menu` lies under `old_path`: substr throws when `menu` is shorter.
    moved += menu.substr(old_path.size());
    return moved;
}

MenuRecordKey menu_key_of(std::string_view path) {
    return {parent_path(path), last_component(path), false};
}

bool find_menu_record(RecordFile& entry_file, const MenuRecordKey& key) {
    const std::string parent = base::ascii_upper(key.parent);
    const std::string name = key.exact_name ? key.name : base::ascii_upper(key.name);
    std::int16_t found =
        entry_file.find(RF_READ, MenuEntryRecord::is_menu, "Y", RF_EXACT_CASE, RF_FROM_START);
    while (found == RF_OK) {
        const std::string description = field_text(entry_file, MenuEntryRecord::description);
        // With exact_name set, "Games" and "GAMES" under one parent are different records; without
        // it the first of them in the file matches.
        if (base::ascii_upper(field_text(entry_file, MenuEntryRecord::menu)) == parent &&
            (key.exact_name ? description : base::ascii_upper(description)) == name) {
            return true;
        }
        found = entry_file.find(RF_READ, MenuEntryRecord::is_menu, "Y", RF_EXACT_CASE, RF_CONTINUE);
    }
    return false;
}

std::int16_t append_menu_record(RecordFile& entry_file, std::string_view parent,
                                std::string_view name) {
    EntryValues values;  // drive, path, file name, arguments and password empty
    values[MenuEntryRecord::description] = name;
    values[MenuEntryRecord::menu] = parent;
    values[MenuEntryRecord::is_menu] = "Y";
    put_entry_values(entry_file, values);
    return entry_file.save(RF_APPEND);
}

namespace {

// Rewrites the record just read with one field changed, from a cleared buffer.
void rewrite_entry_field(RecordFile& entry_file, MenuEntryRecord::Field field, std::string value) {
    // All fields are copied out before the buffer is filled again, so the unchanged ones survive.
    EntryValues values = entry_values(entry_file);
    values[field] = std::move(value);
    put_entry_values(entry_file, values);
    entry_file.save(RF_REWRITE);
}

}  // namespace

std::string rename_menu(RecordFile& entry_file, const MenuRecordKey& record,
                        std::string_view old_path, std::string_view new_name) {
    if (!find_menu_record(entry_file, record)) return {};
    // Acts on the record the search just stopped on, so nothing may move the cursor in between.
    // Its `menu` holds the parent path, so the walk below does not move it.
    rewrite_entry_field(entry_file, MenuEntryRecord::description, std::string(new_name));
    const std::string new_path = base::ascii_upper(record.parent + "/" + std::string(new_name));
    for_each_record(entry_file, [&](const std::string& menu) {
        // A record directly in the menu has exactly `old_path` and gets `new_path`; deeper ones
        // keep their remainder.
        if (lies_under(menu, old_path)) {
            rewrite_entry_field(entry_file, MenuEntryRecord::menu,
                                moved_path(menu, old_path, new_path));
        }
        return true;
    });
    return new_path;
}

bool password_under(RecordFile& entry_file, std::string_view path) {
    bool found = false;
    for_each_record(entry_file, [&](const std::string& menu) {
        found =
            lies_under(menu, path) && !field_text(entry_file, MenuEntryRecord::password).empty();
        // Stops at the first password; going on would let a later record set `found` back to
        // false.
        return !found;
    });
    return found;
}

bool delete_menu(RecordFile& entry_file, std::string_view path) {
    if (!find_menu_record(entry_file, menu_key_of(path))) return false;
    // The menu's own record is marked here, because its `menu` is the parent path and the walk
    // passes it by.
    entry_file.mark_deleted();
    for_each_record(entry_file, [&](const std::string& menu) {
        if (lies_under(menu, path)) entry_file.mark_deleted();
        return true;
    });
    // Packed once, after the walk, so that records are not removed while the cursor is still
    // moving through them.
    entry_file.pack(RF_NO_READ);
    return true;
}

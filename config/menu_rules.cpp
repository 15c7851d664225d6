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
    return {parent_path(path), last_component(path)};
}

bool find_menu_record(RecordFile& entry_file, const MenuRecordKey& key) {
    const std::string parent = base::ascii_upper(key.parent);
    const std::string name = base::ascii_upper(key.name);
    std::int16_t found =
        entry_file.find(RF_READ, MenuEntryRecord::is_menu, "Y", RF_EXACT_CASE, RF_FROM_START);
    while (found == RF_OK) {
        if (base::ascii_upper(field_text(entry_file, MenuEntryRecord::menu)) == parent &&
            base::ascii_upper(field_text(entry_file, MenuEntryRecord::description)) == name) {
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

std::string renamed_path(std::string_view old_path, std::string_view new_name) {
    return base::ascii_upper(parent_path(old_path) + "/" + std::string(new_name));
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

namespace {

// Takes the lock and stands on the chosen menu record again; on success the lock is held and
// `number` says where the record is. Otherwise the lock is not held and the result says why.
MenuChange lock_on_menu_record(RecordFile& entry_file, const ChosenRecord& menu_record,
                               std::int32_t& number) {
    if (entry_file.lock() != RF_OK) return MENU_NOT_WRITTEN;
    ChosenRecord found = menu_record;
    const StandResult stood = stand_on_chosen(entry_file, found);
    if (stood != STAND_OK) {
        entry_file.unlock();
        return stood == STAND_GONE ? MENU_RECORD_GONE : MENU_NOT_WRITTEN;
    }
    number = found.number;
    return MENU_CHANGED;
}

// Writes the copy that `change` gives under the lock taken by lock_on_menu_record, and gives
// the lock up.
template <typename Change>
MenuChange rewrite_and_unlock(RecordFile& entry_file, Change change) {
    const std::int16_t result = entry_file.rewrite_records(change);
    entry_file.unlock();  // write_refusal() keeps the copy's reason
    return result == RF_OK ? MENU_CHANGED : MENU_NOT_WRITTEN;
}

// The record in the buffer with one field changed, from a cleared buffer.
void change_entry_field(RecordFile& entry_file, MenuEntryRecord::Field field, std::string value) {
    EntryValues values = entry_values(entry_file);
    values[field] = std::move(value);
    put_entry_values(entry_file, values);
}

}  // namespace

MenuChange rename_menu(RecordFile& entry_file, const ChosenRecord& menu_record,
                       std::string_view old_path, std::string_view new_name) {
    std::int32_t menu_number = -1;
    const MenuChange found = lock_on_menu_record(entry_file, menu_record, menu_number);
    if (found != MENU_CHANGED) return found;
    const std::string new_path = renamed_path(old_path, new_name);
    return rewrite_and_unlock(entry_file, [&](std::int32_t record, char /*status*/) {
        if (record == menu_number) {
            change_entry_field(entry_file, MenuEntryRecord::description, std::string(new_name));
            return RecordFile::RC_CHANGED;
        }
        const std::string menu = field_text(entry_file, MenuEntryRecord::menu);
        if (!lies_under(menu, old_path)) return RecordFile::RC_KEEP;
        change_entry_field(entry_file, MenuEntryRecord::menu, moved_path(menu, old_path, new_path));
        return RecordFile::RC_CHANGED;
    });
}

MenuChange delete_menu(RecordFile& entry_file, const ChosenRecord& menu_record,
                       std::string_view path) {
    std::int32_t menu_number = -1;
    const MenuChange found = lock_on_menu_record(entry_file, menu_record, menu_number);
    if (found != MENU_CHANGED) return found;
    // Asked again under the lock: another program may have added one since the question.
    if (password_under(entry_file, path)) {
        entry_file.unlock();
        return MENU_HAS_PASSWORDS;
    }
    return rewrite_and_unlock(entry_file, [&](std::int32_t record, char status) {
        const bool dropped = record == menu_number || status != RECORD_ACTIVE ||
                             lies_under(field_text(entry_file, MenuEntryRecord::menu), path);
        return dropped ? RecordFile::RC_DROP : RecordFile::RC_KEEP;
    });
}

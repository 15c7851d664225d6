#include "config/menu_rules.h"

#include "config/ascii_case.h"
#include "store/data_files.h"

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
    return menu.size() == path.size() || menu[path.size()] == '/';
}

std::string moved_path(std::string_view menu, std::string_view old_path,
                       std::string_view new_path) {
    std::string moved(new_path);
    moved += menu.substr(old_path.size());
    return moved;
}

MenuRecordKey menu_key_of(std::string_view path) {
    return {parent_path(path), last_component(path), false};
}

bool find_menu_record(RecordFile& entry_file, const MenuRecordKey& key) {
    const std::string parent = ascii_upper(key.parent);
    const std::string name = key.exact_name ? key.name : ascii_upper(key.name);
    std::int16_t found = entry_file.find(RF_READ, MenuEntryRecord::is_menu, "Y", RF_EXACT_CASE,
                                         RF_FROM_START);
    while (found == RF_OK) {
        const std::string description = field_text(entry_file, MenuEntryRecord::description);
        if (ascii_upper(field_text(entry_file, MenuEntryRecord::menu)) == parent &&
            (key.exact_name ? description : ascii_upper(description)) == name) {
            return true;
        }
        found = entry_file.find(RF_READ, MenuEntryRecord::is_menu, "Y", RF_EXACT_CASE,
                                RF_CONTINUE);
    }
    return false;
}

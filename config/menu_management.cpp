#include "config/menu_management.h"

#include <string>

#include "common/shared_dialogs.h"
#include "config/ascii_case.h"
#include "config/config_state.h"
#include "config/menu_rules.h"
#include "config/window_access.h"
#include "store/data_files.h"

namespace {

constexpr int kNew = 0;
constexpr int kRename = 1;
constexpr int kDelete = 2;
constexpr int kClose = 99;

// The rename in progress: the menu whose rename window is open, kept from its opening until
// the rename is done, so that the rename acts on that menu whatever became current since.
struct PendingRename {
    std::string old_path;
    MenuRecordKey record;  // the menu record as found when the window opened
    bool has_record = false;
};
PendingRename pending_rename;

// The path for which the "Delete this Menu?" question was asked.
std::string pending_delete;

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_valid_name(const std::string& name) {
    return !name.empty() && count_char(name.c_str(), '/') == 0;
}

void refuse_name() { show_info("Invalid Menu name!", "Try again", 0); }

// Walks the whole entry file; `visit` is called with each record read (the cursor behind it).
template <typename Visit>
void for_each_record(Visit visit) {
    entry_file.rewind(RF_NO_READ);
    while (entry_file.next() == RF_OK) {
        if (!visit(field_text(entry_file, MenuEntryRecord::menu))) return;
    }
}

void open_new_menu_window() {
    if (count_char(current_menu.c_str(), '/') >= MAX_MENU_LEVELS - 1) {
        show_info("Sorry, a maximum of 5", "menus allowed!", 0);
        return;
    }
    open_window("OCFG_M_ADD_WINDOW");
    set_text(find_child("OCFG_M_ADD_WINDOW", "OCFG_ADDING_TO"), current_menu);
}

void open_rename_window() {
    if (current_menu == ROOT_MENU) {
        show_info("The MAIN menu cannot be changed!", "", 0);
        return;
    }
    open_window("OCFG_M_EDIT_WINDOW");
    pending_rename.old_path = current_menu;
    pending_rename.record = menu_key_of(current_menu);
    pending_rename.has_record = find_menu_record(entry_file, pending_rename.record);
    if (pending_rename.has_record) {
        // Found again later by this very name, as stored.
        pending_rename.record.name = field_text(entry_file, MenuEntryRecord::description);
        pending_rename.record.exact_name = true;
    }
    set_text(find_child("OCFG_M_EDIT_WINDOW", "OCFG_MENU_EDIT"), pending_rename.record.name);
}

void ask_delete() {
    if (current_menu == ROOT_MENU) {
        show_info("The MAIN menu cannot be deleted!", "", 0);
        return;
    }
    bool has_password = false;
    for_each_record([&](const std::string& menu) {
        has_password = lies_under(menu, current_menu) &&
                       !field_text(entry_file, MenuEntryRecord::password).empty();
        return !has_password;
    });
    if (has_password) {
        show_info("There are entries with passwords", "under this menu!  Deletion failed!", 0);
        return;
    }
    pending_delete = current_menu;
    ask_choice(delete_menu_confirmed, "Delete this Menu?", 0);
}

}  // namespace

int16_t count_char(const char* text, char ch) {
    int16_t count = 0;
    for (; *text != '\0'; ++text) {
        if (upper(*text) == upper(ch)) ++count;
    }
    return count;
}

int ocfg_menu_dialog(WindowObject* object, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    switch (object->Value()) {
    case kNew:
        open_new_menu_window();
        break;
    case kRename:
        open_rename_window();
        break;
    case kDelete:
        ask_delete();
        break;
    case kClose:
        close_windows(event, 1);
        break;
    default:
        break;
    }
    return 0;
}

int ocfg_new_menu(WindowObject* /*object*/, Event& /*event*/, int ccode) {
    if (ccode != CC_SELECT) return 0;
    const std::string name = text_of(find_child("OCFG_M_ADD_WINDOW", "OCFG_MENU_NAME"));
    if (!is_valid_name(name)) {
        refuse_name();
        return 0;
    }
    entry_file.put_field(MenuEntryRecord::description, name.c_str());
    for (const auto field : {MenuEntryRecord::drive, MenuEntryRecord::path,
                             MenuEntryRecord::filename, MenuEntryRecord::arguments,
                             MenuEntryRecord::password}) {
        entry_file.put_field(field, "");
    }
    entry_file.put_field(MenuEntryRecord::menu, current_menu.c_str());
    entry_file.put_field(MenuEntryRecord::is_menu, "Y");
    entry_file.save(RF_APPEND);
    current_menu = ascii_upper(current_menu + "/" + name);
    show_info("New menu set and made current!", "", 2);
    return 0;
}

int ocfg_edit_menu(WindowObject* /*object*/, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    const std::string name = text_of(find_child("OCFG_M_EDIT_WINDOW", "OCFG_MENU_EDIT"));
    if (!is_valid_name(name)) {
        refuse_name();
        return 0;
    }
    if (!pending_rename.has_record || !find_menu_record(entry_file, pending_rename.record)) {
        close_windows(event, 1);  // no menu record: nothing may change
        return 0;
    }
    entry_file.put_field(MenuEntryRecord::description, name.c_str());
    entry_file.save(RF_REWRITE);
    const std::string old_path = pending_rename.old_path;
    const std::string new_path = ascii_upper(pending_rename.record.parent + "/" + name);
    pending_rename = {};
    current_menu = new_path;
    for_each_record([&](const std::string& menu) {
        if (lies_under(menu, old_path)) {
            entry_file.put_field(MenuEntryRecord::menu,
                                 moved_path(menu, old_path, new_path).c_str());
            entry_file.save(RF_REWRITE);
        }
        return true;
    });
    show_info("Menu name changed and set CURRENT.", "", 2);
    return 0;
}

int delete_menu_confirmed(WindowObject* /*object*/, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    const std::string path = pending_delete;
    pending_delete.clear();
    if (path.empty() || !find_menu_record(entry_file, menu_key_of(path))) {
        close_windows(event, 1);  // no menu record: nothing may change
        return 0;
    }
    entry_file.mark_deleted();
    for_each_record([&](const std::string& menu) {
        if (lies_under(menu, path)) entry_file.mark_deleted();
        return true;
    });
    entry_file.pack(RF_NO_READ);
    current_menu = ROOT_MENU;
    close_windows(event, 2);
    return 0;
}

int current_menu_chosen(WindowObject* object, Event& /*event*/, int ccode) {
    if (ccode != CC_SELECT) return 0;
    current_menu = text_of(object);
    set_text(find_child("OCFG_MENU_WINDOW", "OCFG_CURRENT_MENU"), current_menu);
    return 0;
}

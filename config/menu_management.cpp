#include "config/menu_management.h"

#include <string>

#include "base/ascii_case.h"
#include "common/shared_dialogs.h"
#include "config/config_state.h"
#include "config/menu_rules.h"
#include "config/window_access.h"
#include "config/write_failures.h"
#include "store/data_files.h"

namespace {

constexpr int kNew = 0;
constexpr int kRename = 1;
constexpr int kDelete = 2;
constexpr int kClose = 99;

// The rename in progress: the menu whose rename window is open, kept from its opening until
// the rename is done, so that the rename acts on that menu whatever became current since.
struct PendingChange {
    std::string path;
    ChosenRecord record;  // the menu record as read when the window or question opened
    bool has_record = false;
};
PendingChange pending_rename;
// The path for which the "Delete this Menu?" question was asked, and its menu record.
PendingChange pending_delete;

// The menu of `path` as it is now: its menu record, when it has one, chosen.
PendingChange pending_change_of(const std::string& path) {
    PendingChange change{path, {}, find_menu_record(entry_file, menu_key_of(path))};
    if (change.has_record) change.record = chosen_record(entry_file);
    return change;
}

// Says what a rename or delete that did not change the menu found: its OK closes the box
// and `windows` windows beneath it.
void show_menu_unchanged(MenuChange result, std::int16_t windows) {
    switch (result) {
        case MENU_RECORD_GONE:
            show_record_gone("menu", windows);
            break;
        case MENU_HAS_PASSWORDS:
            show_info("There are entries with passwords", "under this menu!  Deletion failed!",
                      windows);
            break;
        default:
            show_write_failure(entry_file, windows);
            break;
    }
}

bool is_valid_name(const std::string& name) {
    return !name.empty() && count_char(name.c_str(), '/') == 0;
}

void refuse_name() { show_info("Invalid Menu name!", "Try again", 0); }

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
    pending_rename = pending_change_of(current_menu);
    set_text(find_child("OCFG_M_EDIT_WINDOW", "OCFG_MENU_EDIT"),
             pending_rename.has_record ? field_text(entry_file, MenuEntryRecord::description)
                                       : last_component(current_menu));
}

void ask_delete() {
    if (current_menu == ROOT_MENU) {
        show_info("The MAIN menu cannot be deleted!", "", 0);
        return;
    }
    if (password_under(entry_file, current_menu)) {
        show_info("There are entries with passwords", "under this menu!  Deletion failed!", 0);
        return;
    }
    pending_delete = pending_change_of(current_menu);
    ask_choice(delete_menu_confirmed, "Delete this Menu?", 0);
}

}  // namespace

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
    if (append_menu_record(entry_file, current_menu, name) != RF_OK) {
        show_write_failure(entry_file, 0);
        return 0;
    }
    current_menu = base::ascii_upper(current_menu + "/" + name);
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
    if (!pending_rename.has_record) {
        pending_rename = {};
        close_windows(event, 1);  // no menu record: nothing may change
        return 0;
    }
    // Every record of the rename is written as one copy: the file holds the menu under its
    // old name or its new one, never a mix. A refusal leaves the window open for another try.
    const MenuChange result =
        rename_menu(entry_file, pending_rename.record, pending_rename.path, name);
    if (result == MENU_NOT_WRITTEN) {
        show_write_failure(entry_file, 0);
        return 0;
    }
    const std::string old_path = pending_rename.path;
    pending_rename = {};
    if (result != MENU_CHANGED) {
        show_menu_unchanged(result, 2);  // with the rename and menu windows
        return 0;
    }
    current_menu = renamed_path(old_path, name);
    show_info("Menu name changed and set CURRENT.", "", 2);
    return 0;
}

int delete_menu_confirmed(WindowObject* /*object*/, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    if (!pending_delete.has_record) {
        pending_delete = {};
        close_windows(event, 1);  // no menu record: nothing may change
        return 0;
    }
    const MenuChange result = delete_menu(entry_file, pending_delete.record, pending_delete.path);
    if (result == MENU_NOT_WRITTEN) {
        show_write_failure(entry_file, 0);  // the question stays for another try
        return 0;
    }
    pending_delete = {};
    if (result != MENU_CHANGED) {
        show_menu_unchanged(result, 2);  // with the question and the menu window
        return 0;
    }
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

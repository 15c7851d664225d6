/*
 * Turns a main window button into the window for its task. Each task that writes first passes a
 * check on the file it would change, the entry file or the settings file, and a refused task opens
 * no window. The helpers open a window before looking up its fields, then fill them from
 * current_menu or the settings record.
 */
#include "config/main_menu.h"

#include "common/program_state.h"
#include "common/shared_dialogs.h"
#include "config/config_state.h"
#include "config/entry_window.h"
#include "config/menu_management.h"
#include "config/menu_paths.h"
#include "config/system_settings.h"
#include "config/window_access.h"
#include "config/write_failures.h"
#include "store/data_files.h"

namespace {

// Edit and sort need at least one record.
bool refuse_empty_entry_file() {
    // Here is_empty answers RF_ERROR for a file without records. A result of true means the box
    // was shown and the task must not go on.
    if (entry_file.is_empty() != RF_ERROR) return false;
    show_info("There are no Orbik entries to", "process!", 0);
    return true;
}

void open_add_editor() {
    set_text(open_window("OCFG_ADD_EDIT_WINDOW"), "Add Entry");
    set_text(find_child("OCFG_ADD_EDIT_WINDOW", "OCFG_ADD_EDIT_MENU"), current_menu);
    // Clears the password and its prompt state, so that nothing from an earlier entry carries over
    // into the new one.
    entry_password[0] = '\0';
    password_prompt_open = 0;
}

void open_menu_window() {
    open_window("OCFG_MENU_WINDOW");
    set_text(find_child("OCFG_MENU_WINDOW", "OCFG_CURRENT_MENU"), current_menu);
    // This walks the entry file, so its record buffer no longer holds the record read before.
    fill_menu_path_list(find_child("OCFG_MENU_WINDOW", "OCFG_MENU_LIST"), current_menu_chosen);
}

void open_system_settings() {
    open_window("OCFG_SYSTEM_CONFIG");
    show_current_date_time();
    // Both values come from the settings record already in the buffer; nothing is read from the
    // file here.
    set_text(find_child("OCFG_SYSTEM_CONFIG", "OCFG_BLANK"),
             field_text(settings_file, SystemSettingsRecord::blank_minutes));
    set_text(find_child("OCFG_SYSTEM_CONFIG", "OCFG_BOUNCE"),
             field_text(settings_file, SystemSettingsRecord::bounce_seconds));
}

}  // namespace

int ocfg_main_menu(WindowObject* object, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    // Recorded before the checks, so a refused task also leaves its value here.
    main_menu_choice = static_cast<std::int16_t>(object->Value());
    // A file that may only be read offers nothing that writes it.
    switch (main_menu_choice) {
        case MAIN_MENU_ADD:
            if (!refuse_read_only(entry_file)) open_add_editor();
            break;
        case MAIN_MENU_EDIT:
            // The read-only check comes first and ends the test, so the check for records is
            // skipped when it refuses.
            if (!refuse_read_only(entry_file) && !refuse_empty_entry_file()) {
                open_entry_window(ENTRY_WINDOW_EDIT);
            }
            break;
        case MAIN_MENU_DELETE:
            if (!refuse_read_only(entry_file)) open_entry_window(ENTRY_WINDOW_DELETE);
            break;
        case MAIN_MENU_SORT:
            if (!refuse_read_only(entry_file) && !refuse_empty_entry_file()) {
                open_window("OCFG_SORT_WINDOW");
            }
            break;
        case MAIN_MENU_MENUS:
            if (!refuse_read_only(entry_file)) open_menu_window();
            break;
        case MAIN_MENU_COLORS:
            if (!refuse_read_only(settings_file)) open_window("COLOR_WINDOW");
            break;
        case MAIN_MENU_SYSTEM:
            if (!refuse_read_only(settings_file)) open_system_settings();
            break;
        case MAIN_MENU_QUIT:
            entry_file.close();
            settings_file.close();
            close_windows(event, 1);
            break;
        default:
            break;
    }
    return 0;
}

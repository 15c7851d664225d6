#include "config/ocfg4_main.h"

#include <new>

#include "common/color_scheme.h"
#include "common/failure_handlers.h"
#include "common/owner_only_files.h"
#include "common/program_state.h"
#include "common/toolkit_session.h"
#include "config/config_state.h"
#include "config/file_chooser.h"
#include "config/file_lists.h"
#include "config/name_tables.h"
#include "config/window_access.h"
#include "config/write_failures.h"
#include "platform/toolkit/name_table.h"
#include "store/data_files.h"

namespace {

void open_entry_file() {
    // Lasts until the function returns, so it covers both the opening and the field definition.
    const OwnerOnlyFiles private_file;  // created here when missing; it holds the passwords
    entry_file.open(ENTRY_FILE_NAME);
    define_entry_fields(entry_file, RF_NO_READ);
}

void run_event_loop() {
    Event event;
    int last_code = CC_NONE;
    do {
        event_manager->GetEvent(event, GET_WAIT);
        if (event.type == EV_REFRESH_FILE_LISTS) fill_file_lists();
        if (event.type == EV_CLEAR_FILE_LISTS) clear_file_lists();
        // Jumps to the loop condition, not to the top: last_code still holds the previous answer,
        // which did not end the loop.
        if (event.rawCode == RAW_ALT_F4 || event.rawCode == RAW_CTRL_C) continue;
        last_code = window_manager->HandleEvent(event);
    } while (last_code != CC_EXIT && last_code != EV_NO_WINDOW);
}

}  // namespace

void load_system_settings() {
    // A file that cannot be opened (unreadable, not a regular file) gives no scheme either;
    // the main menu then refuses what would write it. The first record is read as the layout
    // is set; a file without a whole record (empty, or cut off) gives no scheme.
    const bool opened = settings_file.open(SETTINGS_FILE_NAME) == RF_OK;
    define_settings_fields(settings_file, RF_NO_READ);
    const bool read = opened && settings_file.next() == RF_OK;
    const std::int32_t scheme =
        read ? field_number(settings_file, SystemSettingsRecord::color_scheme) : 0;
    current_color_scheme = scheme >= 1 && scheme <= COLOR_SCHEME_COUNT
                               ? static_cast<std::int16_t>(scheme)
                               : DEFAULT_COLOR_SCHEME;
    apply_color_scheme(current_color_scheme);
}

int ocfg4_main() {
    std::set_new_handler(memory_failure_handler);
    load_system_settings();
    Display::SetLostExitCode(0);
    if (!start_toolkit(RESOURCE_FILE)) return 0;
    SetObjectTable(object_table);
    SetUserTable(user_table);
    open_entry_file();
    if (!add_main_window("OCFG_MAIN_WINDOW")) return 0;
    current_menu = ROOT_MENU;
    refuse_read_only(entry_file);  // said at once (read-only or unreadable): nothing writes it
    run_event_loop();
    stop_toolkit();
    return 0;
}

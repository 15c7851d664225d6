#include "menu/orbik_main.h"

#include <cstdio>
#include <new>

#include "common/failure_handlers.h"
#include "common/owner_only_files.h"
#include "common/program_state.h"
#include "common/shared_dialogs.h"
#include "common/toolkit_session.h"
#include "common/unreadable_entry_file.h"
#include "menu/launch.h"
#include "menu/launch_file.h"
#include "menu/main_loop.h"
#include "menu/menu_lists.h"
#include "menu/orbik_events.h"
#include "menu/orbik_settings.h"
#include "menu/orbik_state.h"
#include "platform/dos/file_operations.h"
#include "platform/toolkit/border.h"
#include "platform/toolkit/button.h"
#include "platform/toolkit/icon.h"
#include "platform/toolkit/name_table.h"
#include "platform/toolkit/prompt.h"
#include "platform/toolkit/scroll_bar.h"
#include "platform/toolkit/string_field.h"
#include "platform/toolkit/text_field.h"
#include "platform/toolkit/title.h"
#include "platform/toolkit/vt_list.h"
#include "store/data_files.h"

namespace {

// The classes the windows of "orbikres.dat" are made of, sorted by name.
const NameTableEntry object_table[] = {
    {ID_BORDER, Border::New, "BORDER", 0},
    {ID_BUTTON, Button::New, "BUTTON", 0},
    {ID_ICON, Icon::New, "ICON", 0},
    {ID_PROMPT, Prompt::New, "PROMPT", 0},
    {ID_SCROLL_BAR, ScrollBar::New, "SCROLL_BAR", 0},
    {ID_STRING, StringField::New, "STRING", 0},
    {ID_TEXT, TextField::New, "TEXT", 0},
    {ID_TITLE, Title::New, "TITLE", 0},
    {ID_VT_LIST, VtList::New, "VT_LIST", 0},
    {ID_WINDOW, Window::New, "WINDOW", 0},
    {-1, nullptr, nullptr, 0},
};

// The handlers the objects of "orbikres.dat" name.
const NameTableEntry user_table[] = {
    {0, info_choice_dialog, "info_choice_dialog", 0},
    {0, password_field_dialog, "password_field_dialog", 0},
    {0, password_dialog, "password_dialog", 0},
    {0, orbik_main_dialog, "orbik_main_dialog", 0},
    {0, orbik_launch, "orbik_launch", 0},
    {0, orbik_opener_dialog, "orbik_opener_dialog", 0},
    {-1, nullptr, nullptr, 0},
};

constexpr int EXIT_RUN_BATCH = 0;
constexpr int EXIT_STOP = 255;

// A window that cannot be loaded is left out (a console line says so).
void add_window(const char* name) {
    if (std::unique_ptr<Window> window = load_program_window(name)) {
        window_manager->AddWindow(std::move(window));
    }
}

// After the loop: the toolkit gone, the opening-window flag recorded, the console line of
// what follows printed and both record files closed. Returns the exit code.
int shut_down() {
    // Comes before the console lines, which are printed once the toolkit has given up the screen.
    stop_toolkit();
    if (LaunchMode == LAUNCH_QUIT) std::fputs("Thanks for using Orbik v4.0!\n", stdout);
    // Read again under the lock first: what ocfg4 set meanwhile in the other fields stays.
    rewrite_settings(settings_file,
                     {{SystemSettingsRecord::opener_flag, LaunchMode == LAUNCH_QUIT ? "L" : "I"}});
    // Also the initial value of LaunchMode, so a loop that ends without a choice prints this line
    // and returns 0.
    if (LaunchMode == LAUNCH_PROGRAM) {
        std::fputs("Loading program, please standby ... ", stdout);
    } else if (LaunchMode == LAUNCH_SHELL) {
        std::fputs("Orbik v4.0 - DOS SHELL\n", stdout);
        std::fputs("Type 'EXIT' to return back to Orbik.\n", stdout);
    }
    std::fflush(stdout);
    entry_file.close();
    settings_file.close();
    // After a quit the batch file is deleted, so no earlier launch is left behind to be run.
    if (LaunchMode < 0) {
        dos::delete_file(LAUNCH_FILE_NAME);
        return EXIT_STOP;
    }
    return EXIT_RUN_BATCH;
}

}  // namespace

int orbik_opener_dialog(WindowObject* object, Event& event, int ccode) {
    (void)object;
    if (ccode != CC_SELECT) return 0;
    // The event is reused as the close request; the window closes when the main loop takes it from
    // the queue, after this function has returned.
    event.type = EV_CLOSE_FRONT;
    event_manager->PutEvent(event, PUT_AT_END);
    return 0;
}

int orbik_main() {
    std::set_new_handler(memory_failure_handler);
    SetObjectTable(object_table);
    SetUserTable(user_table);
    orbik_read_settings();
    Display::SetLostExitCode(EXIT_STOP);  // a lost display server ends the outer loop too
    if (!start_toolkit(RESOURCE_FILE)) return EXIT_STOP;

    {
        const OwnerOnlyFiles private_file;  // created here when missing; it holds the passwords
        entry_file.open(ENTRY_FILE_NAME);
    }
    define_entry_fields(entry_file, RF_NO_READ);
    if (!add_main_window("ORBIK_MAIN_WINDOW")) return EXIT_STOP;
    if (field_text(settings_file, SystemSettingsRecord::opener_flag) == "L") {
        add_window("ORBIK_OPENER");
    }
    if (!entry_file.is_open()) show_unreadable_entry_file(0);  // not an empty menu without a word
    {
        MainLoop loop;
        Event idle;
        idle.type = EV_IDLE;
        event_manager->PutEvent(idle, PUT_AT_END);
        copy_text(current_menu, sizeof current_menu, "MAIN");
        orbik_build_lists();
        loop.Run();
    }
    return shut_down();
}

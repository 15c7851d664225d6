/*
 * Offers the menu paths in a window and passes the chosen one to whichever window asked. The mode
 * stored at opening decides which window menu_chosen updates.
 */
#include "config/menu_chooser.h"

#include "config/config_state.h"
#include "config/entry_window.h"
#include "config/menu_paths.h"
#include "config/window_access.h"

void open_menu_chooser(std::int16_t mode) {
    open_window("OCFG_MENU_LIST_WINDOW");
    fill_menu_path_list(find_child("OCFG_MENU_LIST_WINDOW", "OCFG_ML_LIST"), menu_chosen);
    menu_chooser_mode = mode;
}

int menu_chosen(WindowObject* object, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    // Set before the branch, since both windows show current_menu.
    current_menu = text_of(object);
    if (menu_chooser_mode == MENU_CHOOSER_FOR_EDITOR) {
        set_text(find_child("OCFG_ADD_EDIT_WINDOW", "OCFG_ADD_EDIT_MENU"), current_menu);
    } else {
        fill_entry_list();  // shows the new path above the list
    }
    close_windows(event, 1);
    return 0;
}

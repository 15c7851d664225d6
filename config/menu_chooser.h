// The menu chooser OCFG_MENU_LIST_WINDOW: "MAIN" and every sub-menu path of the entry file;
// the path chosen becomes current_menu, for the entry in the editor or for the entry window's
// list.
#pragma once

#include <cstdint>

#include "platform/toolkit/window_object.h"

enum MenuChooserMode : std::int16_t {
    MENU_CHOOSER_FOR_EDITOR = 0,
    MENU_CHOOSER_FOR_ENTRY_WINDOW = 1,
};

// Opens and fills the chooser and records `mode`. Walks the entry file.
void open_menu_chooser(std::int16_t mode);

// An item of the chooser, on CC_SELECT: its path becomes current_menu; the editor's
// OCFG_ADD_EDIT_MENU (mode 0) or the entry window's menu and list (mode 1) follow; the
// chooser closes. Returns 0.
int menu_chosen(WindowObject* object, Event& event, int ccode);

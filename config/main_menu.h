// The main menu: the buttons of OCFG_MAIN_WINDOW, which all call ocfg_main_menu with their
// value, and the choice of the current menu in the menu window's list.
#pragma once

#include <cstdint>

#include "platform/toolkit/window_object.h"

// The values of the main window's buttons.
enum MainMenuValue : std::int16_t {
    MAIN_MENU_ADD = 0,
    MAIN_MENU_EDIT = 1,
    MAIN_MENU_DELETE = 2,
    MAIN_MENU_SORT = 3,
    MAIN_MENU_MENUS = 4,
    MAIN_MENU_COLORS = 5,
    MAIN_MENU_SYSTEM = 6,
    MAIN_MENU_QUIT = 99,
};

// On CC_SELECT: records the button's value in main_menu_choice and opens the task's window
// (edit and sort refuse an entry file without records with an info box), or, for quit, closes
// both record files and puts one EV_CLOSE_FRONT, which closes the main window and so ends the
// loop. Any other value only sets main_menu_choice. Returns 0.
int ocfg_main_menu(WindowObject* object, Event& event, int ccode);

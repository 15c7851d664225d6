// The menu window (OCFG_MENU_WINDOW) and the windows it opens: making a sub-menu under the
// current menu (OCFG_M_ADD_WINDOW), renaming the current menu (OCFG_M_EDIT_WINDOW), deleting
// it with everything under it, and choosing the current menu from the list of paths. The
// handlers change the entry file and `current_menu`; the windows belong to the window manager.
#pragma once

#include "platform/toolkit/window_object.h"

// The buttons of OCFG_MENU_WINDOW, by value: 0 new (refused below five levels), 1 rename and
// 2 delete (both refused for "MAIN"; delete also when an entry under the menu has a
// password), 99 close. Acts only on CC_SELECT; other values do nothing. Returns 0.
int ocfg_menu_dialog(WindowObject* object, Event& event, int ccode);

// The name field of OCFG_M_ADD_WINDOW (Enter): appends a menu record of that name under
// `current_menu`, which becomes the new menu's path. An empty name or one with "/" is refused
// and the window stays open. Returns 0.
int ocfg_new_menu(WindowObject* object, Event& event, int ccode);

// OCFG_MENU_EDIT (Enter): gives the menu whose rename window this is the new name and moves
// every record under its old path to the new one; the new path becomes current. An empty
// name or one with "/" is refused. When the menu's record is no longer in the file nothing is
// changed and the rename window closes. Returns 0.
int ocfg_edit_menu(WindowObject* object, Event& event, int ccode);

// The OK of the "Delete this Menu?" question: deletes the menu for which it was asked, its
// record and every record under its path, packs the entry file and makes "MAIN" current.
// When the menu's record is no longer in the file nothing is changed and the question
// closes. Returns 0.
int delete_menu_confirmed(WindowObject* object, Event& event, int ccode);

// The items of OCFG_MENU_LIST: the item's text (a menu path) becomes `current_menu` and is
// shown in OCFG_CURRENT_MENU. Returns 0.
int current_menu_chosen(WindowObject* object, Event& event, int ccode);

// The menu path bar (ORBIK_MENU_LIST, one button per component of current_menu) and the entry
// list (ORBIK_ENTRY_LIST, one button per record of the entry file in the current menu), and
// the two buttons that walk the menus. The buttons belong to their list and die with every
// rebuild; the lists are only rebuilt by the main loop, never inside a button's function.
#pragma once

#include <array>
#include <cstdint>

#include "menu/orbik_state.h"
#include "platform/toolkit/window_object.h"

// The components of the path the lists were last built from, slot 0 "MAIN"; each cut to
// MENU_NAME_MAX characters. Components beyond the fifth have no slot.
constexpr std::size_t MENU_NAME_MAX = 20;
extern std::array<std::array<char, MENU_NAME_MAX + 1>, MAX_MENU_LEVELS> path_components;
// The number of "/" in that path: the index of its last component (0 for "MAIN"). An entry
// file written by other means may hold deeper paths, so it can exceed MAX_MENU_LEVELS - 1.
extern std::int16_t current_level;

// Rebuilds both lists of the main window from current_menu and the entry file: the path bar
// from "MAIN" down to the current menu, then the sub-menus ("childDirectory" bitmap) and the
// program entries whose menu field equals current_menu, in file order. Without a main window
// or its lists only path_components and current_level are set.
void orbik_build_lists();

// A path-bar button (value k): on CC_SELECT, unless k is the current level, current_menu
// becomes the listed path cut after component k and the event goes back to the queue as
// EV_REBUILD_LISTS. Returns 0.
int orbik_path_button(WindowObject* object, Event& event, int ccode);

// A sub-menu button: on CC_SELECT empties ORBIK_LAUNCH_NAME, appends "/" and the button's
// text to current_menu (cut to fit), upper-cases it and queues the event as EV_REBUILD_LISTS.
// Returns 0.
int orbik_submenu_button(WindowObject* object, Event& event, int ccode);

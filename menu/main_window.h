// Finding the main window ORBIK_MAIN_WINDOW and its named fields through the window manager.
// The window manager owns the window; the pointers are good until the window is closed.
#pragma once

#include "platform/toolkit/window.h"

inline constexpr char MAIN_WINDOW_NAME[] = "ORBIK_MAIN_WINDOW";
inline constexpr char ENTRY_LIST_NAME[] = "ORBIK_ENTRY_LIST";
inline constexpr char MENU_LIST_NAME[] = "ORBIK_MENU_LIST";
inline constexpr char LAUNCH_NAME_FIELD[] = "ORBIK_LAUNCH_NAME";
inline constexpr char TIME_FIELD_NAME[] = "ORBIK_TIME";
inline constexpr char DATE_FIELD_NAME[] = "ORBIK_DATE";

// The open main window, or null when the window manager holds none (not yet loaded, closed,
// or off the screen while the screen is blanked).
Window* find_main_window();

// The child `name` of the open main window, or null when the window or the child is missing.
WindowObject* find_main_window_field(const char* name);

// The whole life of the menu program orbik: the start-up, the main loop and the shut-down.
#pragma once

#include "platform/toolkit/window_object.h"

// Runs orbik in the current directory, which must hold its files ("orbikres.dat", the data
// files, "orlaunch.bat"). Returns the exit code: 255 after a quit and when no VGA display can
// be installed; 0 on every other end, with "orlaunch.bat" left for the outer batch loop.
int orbik_main();

// The opening window's button: on CC_SELECT closes the opening window. Returns 0.
int orbik_opener_dialog(WindowObject* object, Event& event, int ccode);

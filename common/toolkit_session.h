// The toolkit objects both programs create in the same order at start-up and delete in the
// reverse order at the end: the display, the event manager with its devices, the window
// manager, the default storage and the critical-error handler.
#pragma once

#include <memory>

#include "platform/toolkit/window.h"

// Creates the display in VGA mode; when it cannot be installed, deletes it, prints the VGA
// message and returns false with nothing else created. Otherwise creates the event manager
// (100 events) with the keyboard, mouse and cursor devices, the window manager, opens
// `resource_file` read-only as the default storage (not tested), installs
// critical_error_handler, puts the program clock (the DOS clock's offset) over the toolkit's
// clock, lets SIGTERM and SIGHUP end the program at its next wait for input (termination.h),
// and returns true.
bool start_toolkit(const char* resource_file);

// Loads the window `name` of the program's resource file and adds it to the window manager as
// its first window: true. When it cannot be loaded (the file missing, unreadable, not a
// resource file, without that window, or the window damaged), closes the toolkit
// (stop_toolkit), prints one console line naming the resource file and what is wrong with it
// (for a damaged window what resdump says of it), and returns false.
bool add_main_window(const char* name);

// The window `name` of the program's resource file, loaded from the default storage (so that
// the file moved or deleted after the start still serves it). When it cannot be loaded (a
// damaged record), prints the console line that add_main_window would, and gives null: the
// caller goes on as though the window had been answered with its default.
std::unique_ptr<Window> load_program_window(const char* name);

// Deletes the window manager (and the windows still in it), the event manager and the display,
// in that order. The default storage stays open.
void stop_toolkit();

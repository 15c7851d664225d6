// The configuration program ocfg4: its start-up, event loop and shut-down. Everything the user
// does happens in the loop, in the user functions of its windows.
#pragma once

// Installs the memory-failure handler, loads the settings and applies their colour scheme,
// starts the toolkit (ending at once with the VGA message when no display can be installed),
// opens the entry file and the main window, and runs the loop until the window manager answers
// CC_EXIT or EV_NO_WINDOW. Alt+F4 and Ctrl+C are dropped. Returns the exit code, 0.
int ocfg4_main();

// Opens and defines the settings file (created empty when missing) with its first record
// read, and applies its colour scheme before any display exists: scheme 5 when the file holds
// no record or no scheme from 1 to 6. Writes nothing.
void load_system_settings();

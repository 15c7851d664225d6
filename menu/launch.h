// Launching from the main window: the launch button, the entry buttons, the password step,
// the main menu (configuration program, DOS shell, database program, quit) and the writer of
// "orlaunch.bat" with its existence test. A launch writes the batch file, sets LaunchMode and
// closes the windows; the main loop then ends and orbik_main returns 0.
#pragma once

#include <cstdint>

#include "menu/orbik_state.h"
#include "platform/toolkit/window_object.h"

// 1 after orbik_write_launch wrote the batch file, 0 after it refused; set by every attempt.
extern std::int16_t launch_written;
// 1 while the launch in hand goes through the password prompt (set as the prompt opens), 0
// when it does not; set by every launch attempt before it is read.
extern std::int16_t password_prompt_open;

// The main menu items, by the button's value on CC_SELECT: 0 the configuration program
// "ocfg4.exe", 1 the DOS shell "command.com", 4 the database program "orbd4.exe" (each closes
// the main window once the batch file is written), 99 quit (closes the main window, LaunchMode
// LAUNCH_QUIT). Any other value, or a launch already waiting at the password prompt: nothing.
// Returns 0.
int orbik_main_dialog(WindowObject* object, Event& event, int ccode);

// The launch button: on CC_SELECT launches the entry named in ORBIK_LAUNCH_NAME ("Please
// select an entry to launch" when it is empty). Returns 0.
int orbik_launch(WindowObject* object, Event& event, int ccode);

// A program-entry button: a click released over it names the entry in ORBIK_LAUNCH_NAME;
// Enter (CC_SELECT with an event of type CC_SELECT) or a double click names and launches it.
// Returns 0.
int orbik_entry_button(WindowObject* object, Event& event, int ccode);

// Writes the batch file for the record in hand and closes the main window (and the password
// prompt when the launch came through it). Called directly, or by the prompt after a correct
// password. Does nothing more when the batch file could not be written.
void orbik_start_launch();

// Writes "orlaunch.bat" for `name` ("" for the record in hand, else a program in the current
// directory) and sets LaunchMode to `mode` and launch_written to 1. Unless `mode` is
// LAUNCH_SHELL the program must exist; when it does not, when no record is in hand, when a
// field of the record would put more than its program into the batch (a control byte in any
// field, a blank in the directory or the file name), or when the file cannot be written,
// shows a message whose OK also closes the password prompt when it is open, leaves
// "orlaunch.bat" and LaunchMode as they were and sets launch_written to 0.
void orbik_write_launch(const char* name, LaunchKind mode);

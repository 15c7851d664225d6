// The menu program's own program-wide state: its two record files, what the shut-down does
// after the loop (LaunchMode), the screen saver's state, the current menu path and the two
// screen-saver times. One set per process; the start-up of orbik_main sets it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "store/data_files.h"
#include "store/record_file.h"

// RESOURCE_FILE (common/program_state.h) is "orbikres.dat", defined with this state.

// The entry file "orbikdat.cfg" and the settings file "orbiksys.cfg". orbik_main opens the
// entry file, orbik_read_settings the settings file; the shut-down closes both.
extern RecordFile entry_file;
extern RecordFile settings_file;

// What follows the program: the user quit (exit code 255), the batch file runs a program
// (also when no launch was chosen), or it runs the DOS command interpreter.
enum LaunchKind : std::int16_t {
    LAUNCH_QUIT = -1,
    LAUNCH_PROGRAM = 0,
    LAUNCH_SHELL = 1,
};
extern LaunchKind LaunchMode;

// The screen saver: normal display with the inactivity deadline running, blank at the next
// blanking step, or blanked with the logo shown.
enum SaverPhase : std::int16_t {
    SAVER_START = -1,
    SAVER_OFF = 0,
    SAVER_ON = 1,
};
extern SaverPhase SaverState;

// The current menu path (store/data_files.h: MENU_PATH_SIZE, MAX_MENU_LEVELS).
extern char current_menu[MENU_PATH_SIZE];

// The colour scheme applied last: settings field 1 at start-up. orbik never changes it.
extern std::int16_t current_color_scheme;

// The blank delay in minutes and the logo interval in seconds, from settings fields 3 and 4.
extern std::int32_t saver_blank_minutes;
extern std::int32_t saver_bounce_seconds;

// The clock and date texts of the main window, written on every turn of the main loop; the
// logo window shows the time text.
constexpr std::size_t CLOCK_TEXT_SIZE = 24;
extern char time_text[CLOCK_TEXT_SIZE];
extern char date_text[CLOCK_TEXT_SIZE];

// Copies `text` into `dest` of `size` bytes, cut to size - 1 characters, always terminated.
void copy_text(char* dest, std::size_t size, const char* text);

// The file chooser FILE_WINDOW: drive, directory and file lists, the chosen name and the
// current directory. Its position is the process's current drive and directory (through the
// DOS layer); whenever it shows a message or closes it puts back the drive and directory that
// were current when it opened, since every window load, data file and pack works there.
#pragma once

#include <cstdint>
#include <string>

#include "config/config_state.h"
#include "platform/toolkit/window_object.h"

// The program's own events of the chooser: the main loop refills the directory and file lists
// on the first (the drive and directory items put it) and empties all three on the second.
inline constexpr int EV_REFRESH_FILE_LISTS = 10001;
inline constexpr int EV_CLEAR_FILE_LISTS = 10002;

// The values of the chooser's buttons.
enum FileChooserValue : std::int16_t {
    FILE_CHOOSER_OK = 0,
    FILE_CHOOSER_CANCEL = 99,
};

// The longest directory a DOS drive has, its leading backslash included: a file deeper than
// this cannot be taken, since no entry could name its directory.
inline constexpr std::size_t DOS_DIRECTORY_MAX = 64;

// Opens FILE_WINDOW titled `title`: the drive list holds every drive the DOS layer accepts as
// current (A: to Z:, in letter order), the position becomes the root of the current drive,
// and the directory and file lists show it, listing files that hold one of the three
// extensions. `continuation` runs when a file is accepted.
void open_file_chooser(const char* title, const char* extension1, const char* extension2,
                       const char* extension3, FileChooserContinuation continuation);

// True while FILE_WINDOW is open (the chooser's pointers are valid only then).
bool file_chooser_open();

// OK (value 0) and cancel (99), on CC_SELECT: OK accepts the name in NAME_FIELD (a message when
// it is empty); cancel closes the chooser at its start directory without a file. Returns 0.
int file_tree_dialog(WindowObject* object, Event& event, int ccode);

// A drive item, on CC_SELECT: the position becomes that drive's root; a drive that is not
// ready (or an earlier critical error) gives "Drive not ready!" and the root of the drive
// current before. Empties NAME_FIELD and has the lists refilled. Returns 0.
int drive_chosen(WindowObject* object, Event& event, int ccode);

// Makes the start drive and directory current again.
void return_to_start_directory();

// Accepts the file in NAME_FIELD: runs the continuation while its directory is current,
// returns to the start directory, closes the chooser (one EV_CLOSE_FRONT made of `event`) and,
// when focus_hop_pending is 1, puts the Alt+S key behind the close and clears the flag. A
// directory longer than DOS_DIRECTORY_MAX is refused with a message instead.
void accept_chosen_file(Event& event);

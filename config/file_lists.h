// The file chooser's directory and file lists: the subdirectories and the matching files of the
// current directory, as the DOS directory search gives them, and what their items do.
#pragma once

#include "platform/toolkit/window_object.h"

// Refills DIRECTORY_LIST (every subdirectory but ".", ".." included, in lower case) and
// FILE_LIST (every file whose lower-cased name holds one of the chooser's extensions exactly
// once, checked in order), both in directory order; makes each list's first item current and
// shows the lower-cased current directory in DIRECTORY_FIELD. Nothing while no chooser is open.
void fill_file_lists();

// Empties the drive, file and directory lists, in that order; nothing while no chooser is open.
void clear_file_lists();

// A directory item, on CC_SELECT: changes into it by its own DOS name as the search gave it
// ("..": one level up), so that of two directories equal but for case the chosen one is
// entered; empties NAME_FIELD and has the lists refilled. Returns 0.
int directory_chosen(WindowObject* object, Event& event, int ccode);

// A file item: a click (CC_SELECT by a mouse release) shows its name in NAME_FIELD; Enter
// (CC_SELECT by the keyboard) or a double click shows it and accepts it. Returns 0.
int file_chosen(WindowObject* object, Event& event, int ccode);

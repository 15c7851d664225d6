// The entry editor OCFG_ADD_EDIT_WINDOW, in which a program entry is added (main menu) or
// changed (entry window), and the question that deletes the entry chosen in the entry window.
#pragma once

#include <cstdint>

#include "platform/toolkit/window_object.h"

// The values of the editor's buttons.
enum EntryEditorValue : std::int16_t {
    EDITOR_CHOOSE_FILE = 0,
    EDITOR_PASSWORD = 1,
    EDITOR_CHOOSE_MENU = 2,
    EDITOR_CANCEL = 98,
    EDITOR_SAVE = 99,
};

// The editor's buttons, on CC_SELECT: 0 opens the file chooser (its accepted file fills the
// drive, path and file name), 1 the password window, 2 the menu chooser; 98 closes the editor
// (and the password prompt beneath it, when there is one); 99 saves. A save refuses an empty
// description, then an empty drive, with an info box; otherwise it appends the entry (add:
// the fields are emptied for the next one and the focus goes back to the description) or
// rewrites the edited record in place and closes the editor and the windows that led to it.
// Returns 0.
int ocfg_add_edit_dialog(WindowObject* object, Event& event, int ccode);

// After an entry was chosen (and its password given): entry_window_mode 1 opens the editor
// filled from the record, any other mode asks "Delete Orbik Entry?".
void edit_or_delete_entry();

// The OK of the delete question, on CC_SELECT: deletes the chosen entry, packs the entry file
// and closes the box, the question, the password prompt (when there is one) and the entry
// window with the message. Returns 0.
int delete_entry_confirmed(WindowObject* object, Event& event, int ccode);

// The entry window OCFG_ENTRY_WINDOW: the program entries of the current menu, from which one
// is chosen for editing or deleting (after its password, when it has one), and the way to the
// menu chooser that changes the listed menu.
#pragma once

#include <cstdint>

#include "config/chosen_record.h"
#include "platform/toolkit/window_object.h"

enum EntryWindowMode : std::int16_t {
    ENTRY_WINDOW_EDIT = 1,
    ENTRY_WINDOW_DELETE = 2,
};

// The values of the entry window's buttons.
enum EntryWindowValue : std::int16_t {
    ENTRY_WINDOW_MENU = 0,
    ENTRY_WINDOW_CLOSE = 99,
};

// Opens the entry window titled "Edit Entry..." (mode 1) or "Delete Entry..." (any other),
// sets entry_window_mode and fills the list.
void open_entry_window(std::int16_t mode);

// Refills the open entry window: OCFG_ENTRY_MENU shows current_menu, and OCFG_ENTRY_LIST
// holds, in file order, one item per record with "N" in `is_menu` whose `menu` equals
// current_menu byte for byte, showing its description; entry_list_records gets their
// positions. Walks the whole entry file.
void fill_entry_list();

// The entry window's buttons, on CC_SELECT: value 0 opens the menu chooser for the list,
// value 99 closes the front window (the entry window, or the menu chooser whose cancel it
// also serves). Returns 0.
int ocfg_entry_dialog(WindowObject* object, Event& event, int ccode);

// An item of the entry list, on CC_SELECT: reads that very record (by its position, so that an
// earlier record of the same description is never taken for it) and keeps its bytes in
// edited_record_fields, loads entry_password from its `password` and goes on to
// edit_or_delete_entry, through the password prompt when the password is not empty.
// Returns 0.
int entry_chosen(WindowObject* object, Event& event, int ccode);

// Under the entry file's lock: reads the chosen record into the entry file's buffer, so that a
// rewrite or a deletion acts on it: the record at edited_record_index when it still holds
// edited_record_fields, else the first that does (another program packed or sorted the file);
// edited_record_index then says where it is. STAND_GONE when no record holds them any more
// (changed or removed by another program), STAND_FAILED when a read failed.
StandResult stand_on_edited_record();

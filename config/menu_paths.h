// The list of menu paths that the menu window and the editor's menu chooser both show:
// "MAIN" first, then the full path of every menu record of the entry file, in file order.
#pragma once

#include "platform/toolkit/window_object.h"

// Appends to `list` the item "MAIN" and, for every record of the entry file with "Y" in
// `is_menu` (walked with find from the start, then continued while it answers RF_OK), an item
// with the record's `menu`, "/" and `description`, upper-cased; every item calls `chosen`.
// Then redisplays the list. The finds together read the file once: each goes on behind the
// menu record found last and stops at the next one. Moves the entry file: the record read last
// is the last menu record when it is the file's last record, else the file's first record
// (where a find that finds nothing lands).
void fill_menu_path_list(WindowObject* list, UserFunction chosen);

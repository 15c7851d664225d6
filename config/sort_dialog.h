// The sort window (OCFG_SORT_WINDOW): puts the records of the entry file in a new order on
// disk, by description or by menu path, kind and description, either way; both programs list
// a menu's entries in file order, so this is the order the user sees.
#pragma once

#include "platform/toolkit/window_object.h"

// The buttons of OCFG_SORT_WINDOW, by value: 0 by description ascending, 1 descending, 2 by
// menu, kind and description ascending, 3 descending, 99 close. Every press shows the wait
// pointer while it works; a sort ends with "Sort Completed!", which closes the window too.
// Acts only on CC_SELECT. Returns 0.
int ocfg_sort_dialog(WindowObject* object, Event& event, int ccode);

// The entry's password while it is added or edited: the password window OCFG_PASSWORD_WINDOW
// (set, remove, close) and the set-password window OCFG_PASSSET_WINDOW (the new password
// typed twice). Both change only entry_password and the editor's indicator OCFG_ADD_EDIT_PASS;
// the editor's save writes the password into the entry.
#pragma once

#include <cstdint>

#include "platform/toolkit/window_object.h"

// The values of the password window's buttons.
enum PasswordWindowValue : std::int16_t {
    PASSWORD_SET = 0,
    PASSWORD_REMOVE = 1,
    PASSWORD_CLOSE = 99,
};

// The password window's buttons, on CC_SELECT: 0 opens the set-password window (refused while
// the entry has a password), 1 asks "Remove password?" (refused while it has none), 99 closes
// the front window (the password window, or the set-password window whose cancel it also
// serves). Returns 0.
int ocfg_password_dialog(WindowObject* object, Event& event, int ccode);

// The confirming object of the set-password window, on CC_SELECT: two equal, non-empty texts
// become entry_password ("SET" in the editor; the set-password and password windows close with
// the message); otherwise a message closes the set-password window. Returns 0.
int ocfg_passset_dialog(WindowObject* object, Event& event, int ccode);

// The OK of "Remove password?", on CC_SELECT: empties entry_password and the indicator; the
// message closes with the question and the password window. Returns 0.
int remove_password_confirmed(WindowObject* object, Event& event, int ccode);

// The three small dialogs both programs share: the info box (two lines and OK), the choice
// box (a question whose OK runs the caller's action, and a cancel) and the password prompt
// (one field; a correct password runs the caller's continuation). The openers return at once;
// the boxes then work through the user functions below, which the resource file binds.
#pragma once

#include <cstdint>

#include "platform/toolkit/window_object.h"

// Opens INFO_WINDOW in front with the two lines; its OK closes it and `close_count` windows
// beneath it.
void show_info(const char* line1, const char* line2, int16_t close_count);

// Opens CHOICE_WINDOW in front with the question `text`; CHOICE_OK calls `on_ok`, the cancel
// closes the box and `close_count` windows beneath it.
void ask_choice(UserFunction on_ok, const char* text, int16_t close_count);

// Opens PASSWORD_WINDOW in front; a correct password (entry_password) runs `continuation`.
void ask_password(void (*continuation)());

// The info box's OK and the choice box's cancel: on CC_SELECT queues windows_to_close + 1
// close events, then, when focus_hop_pending is 1, an Alt+S key for the window left in front.
int info_choice_dialog(WindowObject* object, Event& event, int ccode);
// PASSWORD_FIELD: on CC_SELECT compares the typed text with entry_password (letter case
// counts); runs password_continuation when equal, else shows "Invalid Password!".
int password_field_dialog(WindowObject* object, Event& event, int ccode);
// The prompt's cancel: on CC_SELECT closes the prompt.
int password_dialog(WindowObject* object, Event& event, int ccode);

// The colour window (COLOR_WINDOW): its six scheme buttons show a scheme at once on every open
// window; save stores the scheme shown in field 1 of the settings record, cancel brings back
// the stored one. `current_color_scheme` is the scheme shown.
#pragma once

#include "platform/toolkit/window_object.h"

// A scheme button: its value (1 to 6) becomes current_color_scheme, is applied to the
// toolkit's palettes and every window is drawn again. Nothing is stored. Acts only on
// CC_SELECT. Returns 0.
int PaletteSelect(WindowObject* object, Event& event, int ccode);

// Save (value 0): stores current_color_scheme in the settings record and closes the window.
// Cancel (99): applies the stored scheme again (scheme 5 when the file holds none) and closes
// the window. Any other value only closes it. Acts only on CC_SELECT. Returns 0.
int color_selection_dialog(WindowObject* object, Event& event, int ccode);

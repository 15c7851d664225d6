// The host's keyboard layout as the X key presses under an SDL window give it: the character
// each press types with the modifiers held (shift levels, lock keys, AltGr, ISO_Level3_Shift
// and Mode_switch), and dead keys and the Multi key combined with the keys after them by the
// host's compose rules (compose_sequence.h). Apart from the toolkit's headers, since Xlib's
// own `Display` would clash with the toolkit's.
#pragma once

#include "platform/toolkit/presenters/sdl/compose_sequence.h"

union SDL_Event;

// What one key press types on the host's layout.
struct LayoutPress {
    // The Unicode character, 0 when the press types none (function keys, a dead key waiting
    // for the next key, a key that ends a compose sequence without a result).
    char32_t character = 0;
    // The character comes from a level that AltGr (ISO_Level3_Shift, Mode_switch) selects:
    // the key is typed, and is no Alt combination.
    bool altGr = false;
};

class X11Layout {
public:
    // For an SDL_SYSWMEVENT that carries an X KeyPress: true, with what the press types (Ctrl
    // and Alt do not change the character). False for other events; a change of the keyboard
    // mapping among them is taken note of.
    bool TakeKeyPress(const SDL_Event& event, LayoutPress& press);

private:
    unsigned altGrMask_ = 0;  // the modifier bits that ISO_Level3_Shift and Mode_switch set
    bool masksKnown_ = false;
    ComposeSequence compose_;
};

// What a presenter does for the display: show composed frames and bring host input, already
// in PC terms (set-1 scan codes, BIOS shift bits, screen pixels). The toolkit core never
// touches the host; a presenter never makes toolkit events. Presenters: presenters/sdl (a
// real window) and presenters/headless (tests and the program harness).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/toolkit/display.h"
#include "platform/toolkit/region.h"

struct HostInput {
    // Close: the window manager closes the host window (its close button; the program ends as
    // by its own quit). MouseLeave: the
    // host's pointer left the window (the next MouseMove brings it back).
    enum class Kind { Key, MouseMove, MouseButton, MouseLeave, Close };
    Kind kind = Kind::Key;
    // Key: the PC's set-1 scan code, 0xE0-prefixed keys with `extended`.
    uint8_t scanCode = 0;
    bool extended = false;
    bool pressed = true;      // Key and MouseButton: down (true) or up
    uint16_t shiftState = 0;  // SHIFT_ bits as they stand after this input
    // Key presses on a host keyboard layout (`layoutKnown`): the character the layout gives
    // this press, as its code page 437 byte, 0 when it gives none that code page 437 holds.
    // Without a layout (scripts, tests) the PC's US layout of keyboard_table.h decides.
    bool layoutKnown = false;
    uint8_t layoutCharacter = 0;
    // Mouse: the pointer in screen pixels and, for MouseButton, the M_ button that changed.
    Position position;
    uint16_t button = 0;
};

// Asks a presenter whether the toolkit may carry on; tells the harness's presenter where a
// named object lies on the screen (to click on it), or nothing when none is open.
using ObjectLocator = std::function<bool(const char* name, Region& where)>;

class Presenter {
public:
    virtual ~Presenter() = default;
    // Starts the presenter; false when nothing can be shown (no display server).
    virtual bool Open() = 0;
    // Shows a composed frame of colour indices (VGA palette, vga_colors.h).
    virtual void Present(const Display::Frame& frame) = 0;
    // Waits until host input is available or `milliseconds` passed (-1: without limit);
    // true when input is available. `queueEmpty` tells whether the toolkit's queue is empty.
    virtual bool WaitForInput(int milliseconds, bool queueEmpty) = 0;
    // Appends the host input that arrived since the last call.
    virtual void TakeInput(std::vector<HostInput>& out, bool queueEmpty) = 0;
    // Puts the host's pointer at a screen pixel, when the host has one (SetDevicePosition).
    virtual void MovePointer(Position position) { (void)position; }
    // The window manager's lookup of objects by name (the harness clicks on them).
    virtual void SetObjectLocator(ObjectLocator locator) { (void)locator; }
};

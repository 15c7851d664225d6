// One event of the toolkit's queue: a key, a mouse action, a request to the window manager
// or a program's own event. A plain value; the queue and every handler hold copies.
#pragma once

#include <cstdint>
#include <ostream>

#include "platform/toolkit/codes.h"
#include "platform/toolkit/region.h"

struct Event {
    int type = EV_NONE;       // EV_KEY, EV_MOUSE_*, CC_*, EV_CLOSE_FRONT, 10000+ ...
    uint16_t rawCode = 0;     // EV_KEY: scan code << 8 | ASCII; mouse events: M_ buttons
    uint16_t shiftState = 0;  // SHIFT_ bits at the time of the event
    uint8_t character = 0;    // EV_KEY: the key's character (code page 437), 0 for none
    Position position;        // mouse events: the pointer in screen pixels

    bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Event& event);

/*
 * Reaches through SDL to the Xlib connection beneath a window, to give out its descriptor, look at
 * Xlib's queue and translate raw key presses.
 */
#include "platform/toolkit/presenters/sdl/x11_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>
#include <xkbcommon/xkbcommon.h>

namespace {
::Display* X11DisplayOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL compares this version with its own, so it must be filled in before the query.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    return info.info.x11.display;
}
}  // namespace

int X11ConnectionOf(SDL_Window* window) {
    ::Display* display = X11DisplayOf(window);
    return display ? ConnectionNumber(display) : -1;
}

bool X11HasQueuedEvents(SDL_Window* window) {
    ::Display* display = X11DisplayOf(window);
    return display && XEventsQueued(display, QueuedAlready) > 0;
}

bool X11KeyPressCharacter(const SDL_Event& event, char32_t& character) {
    // SDL leaves these events off by default; they arrive only once enabled with SDL_EventState.
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return false;
    }
    XEvent x = event.syswm.msg->msg.x11.event;
    if (x.type != KeyPress) return false;
    char bytes[8];
    KeySym keysym = NoSymbol;
    // Ctrl changes only the bytes, which are dropped; the keysym stays the layout's.
    XLookupString(&x.xkey, bytes, sizeof bytes, &keysym, nullptr);
    character = xkb_keysym_to_utf32(static_cast<xkb_keysym_t>(keysym));
    return true;
}

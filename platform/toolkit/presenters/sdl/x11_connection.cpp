#include "platform/toolkit/presenters/sdl/x11_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {
void (*end_on_lost_connection)() = nullptr;

int LostConnection(::Display*) {
    end_on_lost_connection();
    return 0;
}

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
    if (display == nullptr) return false;
    XFlush(display);
    return XEventsQueued(display, QueuedAlready) > 0;
}

void X11OnLostConnection(void (*end)()) {
    end_on_lost_connection = end;
    XSetIOErrorHandler(LostConnection);
}

/*
 * Polls one X connection for window events and pixels until a steady-clock deadline. The waits
 * share its event queue and drop what they do not look for, so they must be called in the order
 * the windows change. They need an open display.
 */
#include "bench/menu/frame_watch.h"

#include <X11/Xutil.h>

#include <thread>

namespace bench {
namespace {

constexpr auto POLL = std::chrono::microseconds(200);

int ignore_x_errors(::Display*, XErrorEvent*) { return 0; }

}  // namespace

FrameWatch::FrameWatch() : x_(XOpenDisplay(nullptr)) {
    if (x_ == nullptr) return;
    // Xlib's default handler would end the process on an error; this one replaces it for the whole
    // process.
    XSetErrorHandler(ignore_x_errors);
    XSelectInput(x_, DefaultRootWindow(x_), SubstructureNotifyMask);
    XSync(x_, True);
}

FrameWatch::~FrameWatch() {
    if (x_ != nullptr) XCloseDisplay(x_);
}

void FrameWatch::Drain() { XSync(x_, True); }

::Window FrameWatch::WaitForMap(Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        while (XPending(x_) > 0) {
            XEvent event;
            XNextEvent(x_, &event);
            if (event.type == MapNotify) return event.xmap.window;
        }
        std::this_thread::sleep_for(POLL);
    }
    return 0;
}

::Window FrameWatch::WaitForFrame(Clock::time_point deadline) {
    // One deadline covers both the mapping and the drawing.
    const ::Window window = WaitForMap(deadline);
    while (window != 0 && Clock::now() < deadline) {
        if (Drawn(window)) return window;
        std::this_thread::sleep_for(POLL);
    }
    return 0;
}

bool FrameWatch::WaitForDestroy(::Window window, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        while (XPending(x_) > 0) {
            XEvent event;
            XNextEvent(x_, &event);
            if (event.type == DestroyNotify && event.xdestroywindow.window == window) return true;
        }
        std::this_thread::sleep_for(POLL);
    }
    return false;
}

bool FrameWatch::Drawn(::Window window) {
    // Covers x 8 to 39 and y 4 to 11; a window already gone, or smaller than 40 x 12, gives null,
    // which counts as not drawn.
    XImage* image = XGetImage(x_, window, 8, 4, 32, 8, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    bool drawn = false;
    for (int y = 0; y < 8 && !drawn; ++y) {
        for (int x = 0; x < 32 && !drawn; ++x) drawn = XGetPixel(image, x, y) != 0;
    }
    XDestroyImage(image);
    return drawn;
}

}  // namespace bench

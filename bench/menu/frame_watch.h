// A connection to the X server that watches top-level windows come and go and tells when a
// window shows its first frame: pixels near its top-left corner no longer black (a window is
// black until its program draws into it). For the whole-process benchmarks under Xvfb; X
// errors (a window gone between two requests) are ignored.
#pragma once

#include <X11/Xlib.h>

#include <chrono>

namespace bench {

class FrameWatch {
public:
    using Clock = std::chrono::steady_clock;

    // Opens DISPLAY and selects the root window's substructure events; ok() is false when no
    // server answers.
    FrameWatch();
    ~FrameWatch();
    FrameWatch(const FrameWatch&) = delete;
    FrameWatch& operator=(const FrameWatch&) = delete;

    bool ok() const { return x_ != nullptr; }
    ::Display* display() const { return x_; }

    // Forgets the events so far (windows mapped or destroyed before).
    void Drain();

    // The next top-level window mapped, or 0 when none is by the deadline.
    ::Window WaitForMap(Clock::time_point deadline);

    // The next top-level window mapped, once Drawn; 0 when none is by the deadline.
    ::Window WaitForFrame(Clock::time_point deadline);

    // Waits for `window` to be destroyed (its client gone); the events before are forgotten.
    // False when it is not by the deadline.
    bool WaitForDestroy(::Window window, Clock::time_point deadline);

    // Whether a pixel of the 32 x 8 block at (8, 4) of `window` is not black.
    bool Drawn(::Window window);

private:
    ::Display* x_;
};

}  // namespace bench

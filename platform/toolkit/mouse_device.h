// The mouse: presses, releases, moves and double clicks (a second press of the same button
// within half a second and four pixels) as events, and the pointer the display draws, in the
// normal or the wait image. A change of image is shown at once (a program about to be busy
// takes no events meanwhile). The image given at creation is the start-up image: the event
// manager's first GetEvent, when the program is ready for input, shows the normal one. Every
// move to another pixel is queued (EV_MOUSE_MOVE, the buttons held in the raw code: 0 for a
// plain move); the host reporting the place the pointer was put at (SetPosition) is none. The
// pointer is hidden while the host's pointer is outside the window.
#pragma once

#include <cstdint>

#include "platform/toolkit/codes.h"
#include "platform/toolkit/device.h"

class MouseDevice : public Device {
public:
    explicit MouseDevice(int state = DEVICE_ON, int image = IMAGE_NORMAL)
        : Device(DEVICE_MOUSE, state, image) {}
    void Take(const HostInput& input, EventManager& events) override;
    // Moves the pointer (no event).
    void SetPosition(int column, int line) override;
    void Attach(EventManager& events) override;

    // Hundredths of a second and pixels within which a second press is a double click.
    static constexpr int kDoubleClickHundredths = 50;
    static constexpr int kDoubleClickDistance = 4;

protected:
    void Changed() override;

private:
    EventManager* events_ = nullptr;
    Position position_{320, 240};
    uint16_t buttons_ = 0;
    uint16_t lastButton_ = 0;
    int64_t lastPressTime_ = -1000;
    Position lastPress_{};
    bool moved_ = false;  // the pointer is shown once the mouse was used or placed
    bool inside_ = true;  // the host's pointer is over the window
};

// The keyboard: every key press becomes an EV_KEY event with the PC raw code, the BIOS shift
// bits and the character (keyboard_table.h; the host layout's character, in code page 437,
// where the presenter knows it). Ctrl+C and Ctrl+Break become exit requests
// (event type CC_EXIT) at the front of the queue, with raw codes RAW_CTRL_C and 0; the window
// manager's close of the window (HostInput::Kind::Close) an EV_WINDOW_CLOSE there, raw code 0.
#pragma once

#include "platform/toolkit/codes.h"
#include "platform/toolkit/device.h"

class KeyboardDevice : public Device {
public:
    explicit KeyboardDevice(int state = DEVICE_ON) : Device(DEVICE_KEYBOARD, state, IMAGE_NORMAL) {}
    void Take(const HostInput& input, EventManager& events) override;
};

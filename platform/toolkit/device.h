// An input device of the event manager: turns host input into toolkit events (keyboard,
// mouse) or shows something of the toolkit's state (the cursor: the text caret). Owned by the
// event manager once added.
#pragma once

#include "platform/toolkit/presenter.h"

class EventManager;

class Device {
public:
    Device(int type, int state, int image) : type_(type), state_(state), image_(image) {}
    virtual ~Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    int type() const { return type_; }    // DEVICE_KEYBOARD, DEVICE_MOUSE, DEVICE_CURSOR
    int state() const { return state_; }  // DEVICE_ON or DEVICE_OFF
    int image() const { return image_; }  // IMAGE_NORMAL or IMAGE_WAIT

    // DEVICE_ON / DEVICE_OFF switch the device; IMAGE_NORMAL / IMAGE_WAIT set its image.
    virtual void SetMode(int mode);
    virtual void SetPosition(int column, int line) { (void)column, (void)line; }
    // Called once the device is in the event manager, and whenever its mode changed.
    virtual void Attach(EventManager& events) { (void)events; }
    // One host input; the device puts what it makes of it into `events`. An input the device
    // does not use is ignored. A device that is off ignores everything.
    virtual void Take(const HostInput& input, EventManager& events) { (void)input, (void)events; }

protected:
    virtual void Changed() {}

private:
    int type_;
    int state_;
    int image_;
};

// The cursor: the text caret of the focused field, drawn in xor over the frame at the cell its
// position names (normal image: insert, a bar one pixel wide in the blank column before the
// cell, so that no character's stroke is covered; the wait image: an overstrike block over the
// cell). The focused field places it through SetDevicePosition and switches it with
// SetDeviceMode.
#pragma once

#include "platform/toolkit/codes.h"
#include "platform/toolkit/device.h"

class CursorDevice : public Device {
public:
    explicit CursorDevice(int state = DEVICE_OFF, int image = IMAGE_NORMAL)
        : Device(DEVICE_CURSOR, state, image) {}
    void SetPosition(int column, int line) override;
    void Attach(EventManager& events) override;

protected:
    void Changed() override;

private:
    void Show();
    EventManager* events_ = nullptr;
    Position position_{};
};

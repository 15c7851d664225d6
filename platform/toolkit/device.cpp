/*
 * Sorts a mode code into switch state or image, then notifies the derived device.
 */
#include "platform/toolkit/device.h"

#include "platform/toolkit/codes.h"

void Device::SetMode(int mode) {
    if (mode == DEVICE_ON || mode == DEVICE_OFF) {
        state_ = mode;
    } else if (mode == IMAGE_NORMAL || mode == IMAGE_WAIT) {
        image_ = mode;
    } else {
        return;
    }
    Changed();
}

// The toolkit objects a small test program, a benchmark or a unit test stands on, created in
// the programs' order: the display (on the presenter chosen), the event manager with the
// keyboard, mouse and cursor devices, and the window manager.
#pragma once

#include <memory>

#include "platform/toolkit/cursor_device.h"
#include "platform/toolkit/keyboard_device.h"
#include "platform/toolkit/mouse_device.h"
#include "platform/toolkit/window_manager.h"

struct ToolkitStack {
    Display display{DISPLAY_MODE_VGA};
    EventManager events{display, 100};
    WindowManager windows{display, events};

    ToolkitStack() {
        events.AddDevice(std::make_unique<KeyboardDevice>(DEVICE_ON));
        events.AddDevice(std::make_unique<MouseDevice>(DEVICE_ON, IMAGE_NORMAL));
        events.AddDevice(std::make_unique<CursorDevice>(DEVICE_OFF, IMAGE_NORMAL));
    }
    // Hands events to the window manager until it answers EV_NO_WINDOW or CC_EXIT; that answer.
    int Run(int getFlags) {
        int answer = CC_NONE;
        while (answer != EV_NO_WINDOW && answer != CC_EXIT) {
            Event event;
            if (events.GetEvent(event, getFlags) == GET_OK) answer = windows.HandleEvent(event);
        }
        return answer;
    }
};

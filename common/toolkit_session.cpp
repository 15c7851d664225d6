#include "common/toolkit_session.h"

#include <cstdio>
#include <string>

#include "common/failure_handlers.h"
#include "common/program_clock.h"
#include "common/program_state.h"
#include "platform/dos/critical_error.h"
#include "platform/toolkit/cursor_device.h"
#include "platform/toolkit/keyboard_device.h"
#include "platform/toolkit/loader.h"
#include "platform/toolkit/mouse_device.h"
#include "platform/toolkit/termination.h"
#include "resfile/storage_format.h"

namespace {
constexpr int kQueuedEvents = 100;

// What is wrong with the resource file, from the error its opening left and the error the
// window's load reported.
std::string resource_fault(int storage_error, const Window& window, const char* window_name) {
    switch (storage_error) {
        case 0:
            if (window.errorText.rfind("damaged: ", 0) == 0) return "is " + window.errorText;
            return std::string("holds no readable window ") + window_name;
        case STORAGE_ERROR_NOT_FOUND:
            return "is missing";
        case STORAGE_ERROR_INVALID:
            return "is not a resource file";
        default:
            return "cannot be read";
    }
}
}  // namespace

bool start_toolkit(const char* resource_file) {
    display = std::make_unique<Display>(DISPLAY_MODE_VGA);
    if (!display->installed) {
        display.reset();
        std::fputs("\n  Orbik v4.0 requires a VGA color card to run ...\n\n", stdout);
        std::fflush(stdout);
        return false;
    }
    auto events = std::make_unique<EventManager>(*display, kQueuedEvents);
    // Created cursor, mouse, keyboard; added keyboard first, so that keys are taken first.
    auto cursor = std::make_unique<CursorDevice>(DEVICE_OFF, IMAGE_NORMAL);
    auto mouse = std::make_unique<MouseDevice>(DEVICE_ON, IMAGE_WAIT);
    auto keyboard = std::make_unique<KeyboardDevice>(DEVICE_ON);
    events->AddDevice(std::move(keyboard));
    events->AddDevice(std::move(mouse));
    events->AddDevice(std::move(cursor));
    event_manager = std::move(events);

    window_manager =
        std::make_unique<WindowManager>(*display, *event_manager, nullptr, window_manager_hook);

    default_storage = std::make_unique<UI_STORAGE>(resource_file, STORAGE_READ);
    SetDefaultStorage(default_storage.get());

    dos::set_critical_error_handler(critical_error_handler);
    install_program_clock();
    InstallTerminationHandlers();
    return true;
}

namespace {

// The window `name` of the program's resource file, and "" or the console line that says why
// it cannot be loaded.
std::unique_ptr<Window> load_window(const char* name, std::string& fault) {
    // How the default storage opened at the start (a load leaves no error in it).
    const int storage_error = default_storage ? default_storage->storageError : 0;
    std::unique_ptr<Window> window = LoadWindow((std::string(RESOURCE_FILE) + "~" + name).c_str());
    if ((window->status & WOS_ERROR) == 0 && storage_error == 0) return window;
    fault = std::string(RESOURCE_FILE) + " " + resource_fault(storage_error, *window, name) + ".";
    return nullptr;
}

}  // namespace

std::unique_ptr<Window> load_program_window(const char* name) {
    std::string fault;
    std::unique_ptr<Window> window = load_window(name, fault);
    if (!window) {
        std::printf("%s\n", fault.c_str());
        std::fflush(stdout);
    }
    return window;
}

bool add_main_window(const char* name) {
    std::string fault;
    std::unique_ptr<Window> window = load_window(name, fault);
    if (window) {
        window_manager->AddWindow(std::move(window));
        return true;
    }
    stop_toolkit();
    std::printf("%s\n", fault.c_str());
    std::fflush(stdout);
    return false;
}

void stop_toolkit() {
    window_manager.reset();
    event_manager.reset();
    display.reset();
}

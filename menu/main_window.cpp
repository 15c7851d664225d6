/*
 * Looks the main window up by name on each call instead of keeping a pointer, so a closed or
 * parked window gives null.
 */
#include "menu/main_window.h"

#include "common/program_state.h"

Window* find_main_window() {
    if (window_manager == nullptr) return nullptr;
    return dynamic_cast<Window*>(window_manager->Query(REQ_FIND_BY_NAME, MAIN_WINDOW_NAME).object);
}

WindowObject* find_main_window_field(const char* name) {
    Window* main_window = find_main_window();
    return main_window == nullptr ? nullptr : main_window->FindByName(name);
}

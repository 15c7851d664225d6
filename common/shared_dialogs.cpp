/*
 * Opens the info, choice and password boxes and answers their buttons. An opener loads and fills
 * its window, then leaves what the handler needs in shared variables: windows_to_close for the
 * info and choice boxes, password_continuation for the prompt. The handlers read these only later,
 * on CC_SELECT, so a second box opened meanwhile replaces the values of the first.
 */
#include "common/shared_dialogs.h"

#include <cstring>
#include <string>

#include "common/program_state.h"
#include "platform/toolkit/loader.h"

namespace {

// Loads the window `name` of the program's resource file and puts it in front.
void open_window(const char* name) {
    const std::string resource = std::string(RESOURCE_FILE) + "~" + name;
    window_manager->AddWindow(LoadWindow(resource.c_str()));
}

// The child `child` of the open window `window`, or null.
WindowObject* find_child(const char* window, const char* child) {
    WindowObject* found = window_manager->Query(REQ_FIND_BY_NAME, window);
    return found != nullptr ? found->Query(REQ_FIND_BY_NAME, child).object : nullptr;
}

void set_text(const char* window, const char* child, const char* text) {
    if (WindowObject* object = find_child(window, child)) object->Query(REQ_SET_TEXT, text);
}

// Overwrites the type of the caller's event and queues it `count` times; nothing is closed until
// the queue is worked off.
void queue_closes(Event& event, int count) {
    event.type = EV_CLOSE_FRONT;
    for (int i = 0; i < count; ++i) event_manager->PutEvent(event, PUT_AT_END);
}

}  // namespace

void show_info(const char* line1, const char* line2, int16_t close_count) {
    open_window("INFO_WINDOW");
    set_text("INFO_WINDOW", "INFO_L1", line1);
    set_text("INFO_WINDOW", "INFO_L2", line2);
    windows_to_close = close_count;
}

void ask_choice(UserFunction on_ok, const char* text, int16_t close_count) {
    open_window("CHOICE_WINDOW");
    set_text("CHOICE_WINDOW", "CHOICE_TEXT", text);
    // This OK queues no closes itself, so an `on_ok` that ends in show_info must count the
    // question among the windows beneath.
    if (WindowObject* ok = find_child("CHOICE_WINDOW", "CHOICE_OK")) ok->SetUserFunction(on_ok);
    windows_to_close = close_count;
}

void ask_password(void (*continuation)()) {
    open_window("PASSWORD_WINDOW");
    password_continuation = continuation;
}

int info_choice_dialog(WindowObject* /*object*/, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    // One more for the box itself: after show_info with a count of 2, three closes are queued.
    queue_closes(event, windows_to_close + 1);
    if (focus_hop_pending == 1) {
        // Behind the closes, so that it reaches the window in front once the boxes are gone.
        Event hop;
        hop.type = EV_KEY;
        hop.rawCode = RAW_ALT_S;
        hop.shiftState = SHIFT_ALT;
        event_manager->PutEvent(hop, PUT_AT_END);
        focus_hop_pending = 0;
    }
    return 0;
}

int password_field_dialog(WindowObject* /*object*/, Event& /*event*/, int ccode) {
    if (ccode != CC_SELECT) return 0;
    WindowObject* field = find_child("PASSWORD_WINDOW", "PASSWORD_FIELD");
    const char* typed = field != nullptr ? field->Query(REQ_GET_TEXT).text : nullptr;
    // A missing window or field counts as a wrong password.
    if (typed == nullptr || std::strcmp(entry_password, typed) != 0) {
        show_info("Invalid Password!", "Access Denied", 1);
    } else if (password_continuation != nullptr) {
        // The prompt is still open here, so the continuation has to count it among the windows it
        // closes.
        password_continuation();
    }
    return 0;
}

int password_dialog(WindowObject* /*object*/, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    queue_closes(event, 1);
    return 0;
}

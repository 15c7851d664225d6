#include "common/shared_dialogs.h"

#include <cstring>
#include <string>

#include "common/program_state.h"
#include "common/toolkit_session.h"
#include "platform/toolkit/loader.h"

namespace {

// Loads the window `name` of the program's resource file and puts it in front: true. False
// when it cannot be loaded (the console line is printed).
bool open_window(const char* name) {
    std::unique_ptr<Window> window = load_program_window(name);
    if (!window) return false;
    window_manager->AddWindow(std::move(window));
    return true;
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

// What the OK of an info box and the cancel of a choice box do: the `closes` close events,
// then the focus hop when it is pending.
void answer_box(Event& event, int closes) {
    queue_closes(event, closes);
    if (focus_hop_pending == 1) {
        // Behind the closes, so that it reaches the window in front once the boxes are gone.
        Event hop;
        hop.type = EV_KEY;
        hop.rawCode = RAW_ALT_S;
        hop.shiftState = SHIFT_ALT;
        event_manager->PutEvent(hop, PUT_AT_END);
        focus_hop_pending = 0;
    }
}

// A box that cannot be loaded is answered at once as its OK (an info box) or its cancel (a
// choice box, whose action is never taken unseen) would answer it: the windows beneath that
// it was to close are closed all the same, and the window beneath answers as before.
void answer_missing_box() {
    Event event;
    answer_box(event, windows_to_close);
}

}  // namespace

void show_info(const char* line1, const char* line2, int16_t close_count) {
    windows_to_close = close_count;
    if (!open_window("INFO_WINDOW")) return answer_missing_box();
    set_text("INFO_WINDOW", "INFO_L1", line1);
    set_text("INFO_WINDOW", "INFO_L2", line2);
}

void ask_choice(UserFunction on_ok, const char* text, int16_t close_count) {
    windows_to_close = close_count;
    if (!open_window("CHOICE_WINDOW")) return answer_missing_box();
    set_text("CHOICE_WINDOW", "CHOICE_TEXT", text);
    if (WindowObject* ok = find_child("CHOICE_WINDOW", "CHOICE_OK")) ok->SetUserFunction(on_ok);
}

void ask_password(void (*continuation)()) {
    // A prompt that cannot be loaded is as though cancelled: nothing beneath it closes.
    if (!open_window("PASSWORD_WINDOW")) return;
    password_continuation = continuation;
}

int info_choice_dialog(WindowObject* /*object*/, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    answer_box(event, windows_to_close + 1);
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

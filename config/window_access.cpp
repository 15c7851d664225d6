#include "config/window_access.h"

#include <memory>
#include <utility>

#include "common/program_state.h"
#include "common/toolkit_session.h"
#include "platform/toolkit/button.h"

Window* open_window(const char* name) {
    if (!window_manager) return nullptr;
    std::unique_ptr<Window> window = load_program_window(name);
    if (!window) return nullptr;
    Window* added = window.get();
    window_manager->AddWindow(std::move(window));
    return added;
}

WindowObject* find_window(const char* window) {
    if (!window_manager) return nullptr;
    return window_manager->Query(REQ_FIND_BY_NAME, window);
}

WindowObject* find_child(const char* window, const char* child) {
    WindowObject* parent = find_window(window);
    return parent == nullptr ? nullptr : parent->Query(REQ_FIND_BY_NAME, child).object;
}

std::string text_of(WindowObject* object) {
    if (object == nullptr) return {};
    const char* text = object->Query(REQ_GET_TEXT).text;
    return text == nullptr ? std::string() : std::string(text);
}

void set_text(WindowObject* object, const std::string& text) {
    if (object != nullptr) object->Query(REQ_SET_TEXT, text.c_str());
}

void append_item(WindowObject* list, const std::string& text, std::uint16_t button_flags,
                 UserFunction chosen, int value) {
    if (list == nullptr) return;
    AddChild(list, CreateButton(0, 0, 22, text.c_str(), button_flags, 0, chosen, value, ""));
}

void redisplay(WindowObject* list) {
    if (list == nullptr) return;
    // Handled by the list before this returns, unlike an event from put_event, which waits in the
    // queue.
    Event event;
    event.type = EV_REDISPLAY;
    list->HandleEvent(event);
}

void close_windows(Event& event, int count) {
    if (!event_manager) return;
    // The caller's event is changed even when `count` is 0 and nothing is queued.
    event.type = EV_CLOSE_FRONT;
    for (int k = 0; k < count; ++k) event_manager->PutEvent(event, PUT_AT_END);
}

void put_event(int type) {
    if (!event_manager) return;
    Event event;
    event.type = type;
    event_manager->PutEvent(event, PUT_AT_END);
}

void make_first_item_current(WindowObject* list) {
    // Null for a null list and also for an object that is not a Window; neither has its current
    // item changed.
    auto* window = dynamic_cast<Window*>(list);
    if (window == nullptr) return;
    WindowObject* first = nullptr;
    for (const auto& child : window->Children()) {
        if (!child->IsSupportObject()) {
            first = child.get();
            break;
        }
    }
    SetCurrentItem(list, first);
}

int item_index(WindowObject* list, const WindowObject* item) {
    auto* window = dynamic_cast<Window*>(list);
    if (window == nullptr || item == nullptr) return -1;
    int index = 0;
    for (const auto& child : window->Children()) {
        if (child->IsSupportObject()) continue;
        if (child.get() == item) return index;
        ++index;
    }
    return -1;
}

void empty_list(WindowObject* list) {
    if (list != nullptr) DestroyItems(list);
}

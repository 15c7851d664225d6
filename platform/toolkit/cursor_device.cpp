#include "platform/toolkit/cursor_device.h"

#include "platform/toolkit/event_manager.h"

void CursorDevice::Attach(EventManager& events) {
    events_ = &events;
    Show();
}

void CursorDevice::Changed() { Show(); }

void CursorDevice::SetPosition(int column, int line) {
    position_ = {column, line};
    Show();
}

void CursorDevice::Show() {
    if (events_ == nullptr) return;
    // Insert: a bar two pixels wide; overstrike (the wait image): a block over the character.
    const int width = image() == IMAGE_WAIT ? 8 : 2;
    const Region caret{position_.column, position_.line, position_.column + width - 1,
                       position_.line + 15};
    events_->display().SetCaret(caret, state() == DEVICE_ON);
}

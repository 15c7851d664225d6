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
    // Insert: a bar one pixel wide in the blank column just before the cell, where the
    // font's glyphs (all letters and digits among them) leave their eighth column empty, so
    // that it never hides a stroke of the character on either side; overstrike (the wait
    // image): a block over the character, which it shows in inverse colours.
    const bool block = image() == IMAGE_WAIT;
    const int left = block ? position_.column : position_.column - 1;
    const Region caret{left, position_.line, left + (block ? 7 : 0), position_.line + 15};
    events_->display().SetCaret(caret, state() == DEVICE_ON);
}

#include "platform/toolkit/mouse_device.h"

#include <cstdlib>

#include "platform/toolkit/clock.h"
#include "platform/toolkit/event_manager.h"

void MouseDevice::Attach(EventManager& events) {
    events_ = &events;
    Changed();
}

void MouseDevice::Changed() {
    if (events_ == nullptr) return;
    const int shown = events_->display().PointerImage();
    events_->display().SetPointer(position_, image(), moved_ && inside_ && state() == DEVICE_ON);
    // A new image shows at once: a program about to be busy takes no events meanwhile.
    if (shown != image() && moved_) events_->display().Flush();
}

void MouseDevice::SetPosition(int column, int line) {
    position_ = {column, line};
    if (events_ && events_->display().installed && events_->display().presenter()) {
        events_->display().presenter()->MovePointer(position_);
    }
    Changed();
}

void MouseDevice::Take(const HostInput& input, EventManager& events) {
    if (input.kind == HostInput::Kind::MouseLeave) {
        inside_ = false;
        Changed();
        return;
    }
    if (input.kind != HostInput::Kind::MouseMove && input.kind != HostInput::Kind::MouseButton) {
        return;
    }
    // The host reports the place SetPosition put the pointer at (a warp) like a move: it is
    // none, or the saver's blanking would wake the screen at once.
    const bool samePlace = input.position == position_ && moved_ && inside_;
    position_ = input.position;
    moved_ = true;
    inside_ = true;
    Changed();
    Event event;
    event.position = position_;
    event.shiftState = input.shiftState;
    if (input.kind == HostInput::Kind::MouseMove) {
        if (samePlace) return;
        event.type = EV_MOUSE_MOVE;
        event.rawCode = buttons_;
        events.PutEvent(event, PUT_AT_END);
        return;
    }
    if (input.pressed) {
        buttons_ |= input.button;
        const int64_t now = ClockTicks(CurrentClock().Now());
        const bool nearby =
            std::abs(position_.column - lastPress_.column) <= kDoubleClickDistance &&
            std::abs(position_.line - lastPress_.line) <= kDoubleClickDistance;
        const bool isDouble =
            input.button == lastButton_ && nearby && now - lastPressTime_ <= kDoubleClickHundredths;
        event.type = isDouble ? EV_MOUSE_DOUBLE : EV_MOUSE_PRESS;
        // A third press starts a new pair.
        lastPressTime_ = isDouble ? now - 2 * kDoubleClickHundredths : now;
        lastPress_ = position_;
        lastButton_ = input.button;
        event.rawCode = input.button;
    } else {
        buttons_ &= static_cast<uint16_t>(~input.button);
        event.type = EV_MOUSE_RELEASE;
        event.rawCode = input.button;
    }
    events.PutEvent(event, PUT_AT_END);
}

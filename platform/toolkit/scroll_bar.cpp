/*
 * Shows a range of positions as a thumb on a track and turns mouse input into new first positions.
 * SetRange stores the range, Thumb derives the pixels from it, and both Draw and HandleEvent use
 * Thumb, so what is drawn is what can be grabbed. Moves go through ScrollTo, which hands them to a
 * parent list or, for a bar on its own, back to SetRange.
 */
#include "platform/toolkit/scroll_bar.h"

#include <algorithm>

#include "platform/toolkit/display.h"
#include "platform/toolkit/vt_list.h"

ScrollBar::ScrollBar(int left, int top, int width, int height, uint16_t scrollFlags_,
                     uint16_t objectFlags_)
    : WindowObject(ID_SCROLL_BAR), scrollFlags(scrollFlags_) {
    objectFlags = objectFlags_;
    SetRegion(left, top, width, height);
}

bool ScrollBar::IsSupportObject() const {
    // Inside a list the bar is part of the list's frame; elsewhere it stands on its own.
    return dynamic_cast<const VtList*>(parent) != nullptr;
}

// In a list the bar takes the rightmost kWidth columns of the client, the same strip AdjustClient
// cuts off for the list's other contents.
void ScrollBar::Layout(const Region& client) {
    if (IsSupportObject()) {
        trueRegion = {client.right - kWidth + 1, client.top, client.right, client.bottom};
    } else {
        WindowObject::Layout(client);
    }
}

void ScrollBar::AdjustClient(Region& client) const {
    if (IsSupportObject()) client.right -= kWidth;
}

void ScrollBar::SetRange(int first, int count, int visible) {
    count_ = std::max(count, 0);
    // At least one visible position, so a press on the track moves by at least one.
    visible_ = std::max(visible, 1);
    // The last page stays full: 50 positions with 10 visible let first_ run from 0 to 40.
    first_ = std::clamp(first, 0, std::max(0, count_ - visible_));
    Redisplay();
}

Region ScrollBar::Thumb() const {
    const Region r = trueRegion;
    const int track = r.Height() - 2 * kWidth;
    // With nothing to scroll or too short a track the thumb fills the track; this also keeps the
    // divisor `range` above zero.
    if (count_ <= visible_ || track <= 8)
        return {r.left, r.top + kWidth, r.right, r.bottom - kWidth};
    const int size = std::max(8, track * visible_ / count_);
    const int range = count_ - visible_;
    const int top = r.top + kWidth + (track - size) * first_ / range;
    return {r.left, top, r.right, top + size - 1};
}

void ScrollBar::ScrollTo(int first) {
    // The list is asked to move; first_ is not changed here.
    if (auto* list = dynamic_cast<VtList*>(parent)) {
        list->ScrollTo(first);
    } else {
        SetRange(first, count_, visible_);
    }
}

int ScrollBar::HandleEvent(const Event& event) {
    const Region r = trueRegion;
    switch (event.type) {
        case EV_MOUSE_PRESS:
        case EV_MOUSE_DOUBLE: {
            const Position p = event.position;
            const Region thumb = Thumb();
            if (p.line < r.top + kWidth) {
                ScrollTo(first_ - 1);
            } else if (p.line > r.bottom - kWidth) {
                ScrollTo(first_ + 1);
            } else if (thumb.Contains(p)) {
                // Remembers where the thumb was grabbed, so it does not jump under the pointer; -1
                // means no drag.
                dragOffset_ = p.line - thumb.top;
            } else {
                ScrollTo(p.line < thumb.top ? first_ - visible_ : first_ + visible_);
            }
            return CC_NONE;
        }
        case EV_MOUSE_MOVE:
            if (dragOffset_ >= 0 && count_ > visible_) {
                const Region thumb = Thumb();
                const int track = r.Height() - 2 * kWidth - thumb.Height();
                if (track > 0) {
                    const int top = event.position.line - dragOffset_ - (r.top + kWidth);
                    ScrollTo((top * (count_ - visible_) + track / 2) / track);
                }
            }
            return CC_NONE;
        case EV_MOUSE_RELEASE:
            dragOffset_ = -1;
            return CC_NONE;
        default:
            return WindowObject::HandleEvent(event);
    }
}

void ScrollBar::Draw(Display& display, const Region& clip) {
    const Region r = trueRegion;
    display.FillRegion(r, PaletteOf({ID_SCROLL_BAR}), &clip);
    const Palette& parts = LookupPalette({ID_SCROLL_PART, ID_WINDOW_OBJECT}, DrawState());
    const Region up{r.left, r.top, r.right, r.top + kWidth - 1};
    const Region down{r.left, r.bottom - kWidth + 1, r.right, r.bottom};
    for (const Region& b : {up, down, Thumb()}) {
        display.FillRegion(b.Inset(2), parts, &clip);
        display.DrawBevel(b, true, 2, &clip);
    }
    // The arrows: small triangles in the parts' foreground.
    const int cx = (r.left + r.right) / 2;
    // Four rows, 1 to 7 pixels wide, growing from each arrow's tip towards the middle of the bar.
    for (int i = 0; i < 4; ++i) {
        display.DrawLine(cx - i, up.top + 5 + i, cx + i, up.top + 5 + i, parts.colorForeground,
                         false, &clip);
        display.DrawLine(cx - i, down.bottom - 5 - i, cx + i, down.bottom - 5 - i,
                         parts.colorForeground, false, &clip);
    }
}

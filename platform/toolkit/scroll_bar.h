// SCROLL_BAR: a bar with two arrow buttons and a thumb. Inside a list it is the list's
// support object along its right edge and shows and moves the list's first visible item.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/toolkit/window_object.h"

class UI_STORAGE;
class STORAGE_STREAM;

class ScrollBar : public WindowObject {
public:
    ScrollBar(int left, int top, int width, int height, uint16_t scrollFlags,
              uint16_t objectFlags = 0);
    static std::unique_ptr<WindowObject> New(const char* name, UI_STORAGE* storage,
                                             STORAGE_STREAM* stream);
    static constexpr int kWidth = 16;

    uint16_t scrollFlags = 0;               // SBF_ bits
    std::array<int16_t, 3> storedValues{};  // kept as stored

    // The range shown: `first` of `count` positions, `visible` of them at a time.
    void SetRange(int first, int count, int visible);
    int First() const { return first_; }

    int HandleEvent(const Event& event) override;
    void Draw(Display& display, const Region& clip) override;
    void Layout(const Region& client) override;
    bool IsSupportObject() const override;
    void AdjustClient(Region& client) const override;
    bool IsSelectable() const override { return false; }

private:
    Region Thumb() const;
    void ScrollTo(int first);
    int first_ = 0;
    int count_ = 0;
    int visible_ = 1;
    int dragOffset_ = -1;
};

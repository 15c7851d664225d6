// BORDER: the frame of a window, four pixels of the border palette with a bevel, red or
// grey as the window is in front or not (the palette map decides). Takes its width from the
// window's region and shrinks the client area. Stored as its class id alone.
#pragma once

#include <memory>

#include "platform/toolkit/window_object.h"

class UI_STORAGE;
class STORAGE_STREAM;

class Border : public WindowObject {
public:
    explicit Border(uint16_t borderFlags = 0);
    static std::unique_ptr<WindowObject> New(const char* name, UI_STORAGE* storage,
                                             STORAGE_STREAM* stream);
    static constexpr int kWidth = 4;

    uint16_t borderFlags = 0;

    void Draw(Display& display, const Region& clip) override;
    void Layout(const Region& client) override;
    bool IsSupportObject() const override { return true; }
    void AdjustClient(Region& client) const override;
    bool IsSelectable() const override { return false; }
    uint16_t DrawState() const override;
};

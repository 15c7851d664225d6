// TITLE: the title bar of a window: its text centred on the title palette (white on blue
// while the window is in front); dragging it moves the window. A window's text is its
// title's text. Stored as its text.
#pragma once

#include <memory>
#include <string>

#include "platform/toolkit/window_object.h"

class UI_STORAGE;
class STORAGE_STREAM;

class Title : public WindowObject {
public:
    explicit Title(const char* text);
    static std::unique_ptr<WindowObject> New(const char* name, UI_STORAGE* storage,
                                             STORAGE_STREAM* stream);
    static constexpr int kHeight = 20;

    const char* GetText() const override { return text_.c_str(); }
    void SetText(const char* text) override;
    int HandleEvent(const Event& event) override;
    void Draw(Display& display, const Region& clip) override;
    void Layout(const Region& client) override;
    bool IsSupportObject() const override { return true; }
    void AdjustClient(Region& client) const override;
    bool IsSelectable() const override { return false; }
    uint16_t DrawState() const override;

private:
    std::string text_;
    bool dragging_ = false;
    Position grab_{};
};

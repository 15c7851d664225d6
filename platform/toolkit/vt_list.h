// VT_LIST: a vertical list whose children are its items, stacked and stretched to the list's
// width. It keeps a current item (arrows, Home, End, Page Up and Page Down move it; Enter or
// Space chooses it) and scrolls so that the current item stays in view, with its scroll bar
// when it holds one.
#pragma once

#include <memory>

#include "platform/toolkit/window.h"

class ScrollBar;

class VtList : public Window {
public:
    VtList(int left, int top, int width, int height, uint16_t windowFlags = 0,
           uint16_t objectFlags = 0);
    static std::unique_ptr<WindowObject> New(const char* name, UI_STORAGE* storage,
                                             STORAGE_STREAM* stream);

    void AddChild(std::unique_ptr<WindowObject> child) override;
    void DestroyItems() override;
    void SetCurrent(WindowObject* child) override;
    // The first item shown.
    int TopItem() const { return top_; }
    void ScrollTo(int topItem);
    int ItemCount() const;
    int VisibleCount() const;

    int HandleEvent(const Event& event) override;
    void Draw(Display& display, const Region& clip) override;
    void Layout(const Region& client) override;
    bool IsSelectable() const override;
    uint16_t DrawState() const override;

protected:
    void DrawBackground(Display& display, const Region& clip) override;

private:
    ScrollBar* Bar() const;
    // The height `item` takes in the list (auto-sized buttons: what their text needs).
    static int ItemHeight(const WindowObject& item);
    void Arrange();
    // Places item number `index` in the client area, `itemHeight_` high.
    void Place(WindowObject& item, int index);
    void KeepCurrentVisible();
    int IndexOf(const WindowObject* item) const;
    WindowObject* ItemAt(int index) const;
    int top_ = 0;
    int itemHeight_ = 0;
    // ItemCount() as of childChanges_ == countedAt_.
    mutable int counted_ = 0;
    mutable std::uint64_t countedAt_ = UINT64_MAX;
};

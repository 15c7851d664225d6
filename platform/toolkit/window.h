// WINDOW: an object that holds children (its border, title and the objects inside it), keeps
// one of them current (the focus), moves the focus with Tab, Shift+Tab and Alt hot keys, and
// owns its children. A window is owned by the window manager once added; VT_LIST and TEXT
// build on it.
#pragma once

#include <cstdint>

#include <memory>
#include <string_view>
#include <vector>

#include "platform/toolkit/window_object.h"

class UI_STORAGE;
class STORAGE_STREAM;

class Window : public WindowObject {
public:
    // A window built in code: left, top, width and height in cells, or in mini-cells with
    // WOF_MINICELL in `objectFlags`; relative to the screen.
    Window(int left, int top, int width, int height, uint16_t objectFlags = 0,
           uint16_t objectFlags2 = 0, uint16_t windowFlags = 0, int16_t helpContext = 0);
    ~Window() override;

    // The object_table constructor: with a stream, reads a window record (its children
    // through NewObjectByID); with a "file~NAME" name and no stream, loads by name (LoadWindow).
    static std::unique_ptr<WindowObject> New(const char* name, UI_STORAGE* storage,
                                             STORAGE_STREAM* stream);

    uint16_t windowFlags = 0;         // WNF_ bits
    std::string compareFunctionName;  // as stored
    UserFunction compareFunction = nullptr;

    // Appends `child` (null ignored); it is drawn at the next redisplay of the window.
    virtual void AddChild(std::unique_ptr<WindowObject> child);
    // Takes `child` out and hands it back; null when it is not a child of this window.
    std::unique_ptr<WindowObject> RemoveChild(WindowObject* child);
    // Destroys every child but the support objects (border, title, scroll bar).
    virtual void DestroyItems();
    const std::vector<std::unique_ptr<WindowObject>>& Children() const { return children_; }

    // The current child (the focus inside this window), or null.
    WindowObject* Current() const { return current_; }
    // Makes `child` current (null clears); redraws the two objects concerned.
    virtual void SetCurrent(WindowObject* child);
    // The first child, at any depth, whose name equals `name` (ASCII case ignored), or null.
    WindowObject* FindByName(std::string_view name);

    // The area inside the frame objects, on the screen.
    Region Client() const { return client_; }

    // The window manager holding this window (root windows only), set by the manager.
    WindowManager* manager = nullptr;

    int HandleEvent(const Event& event) override;
    QueryResult Query(int request, const char* data = nullptr, int flags = 0) override;
    const char* GetText() const override;  // the title's text
    void SetText(const char* text) override;
    void Draw(Display& display, const Region& clip) override;
    void Layout(const Region& client) override;
    bool IsSelectable() const override;
    void FocusChanged(bool focused) override;
    uint16_t DrawState() const override;

    // Reads the window record that follows in `stream` into this window (children through
    // NewObjectByID); an unknown or damaged child stops the reading with "Unknown window
    // object.". False when the record could not be read to its end.
    bool ReadRecord(UI_STORAGE& storage, STORAGE_STREAM& stream);

    // An empty window of class `classID` (ID_WINDOW, ID_VT_LIST, ID_TEXT): no region, no
    // children; LoadWindow starts from one.
    explicit Window(int16_t classID);

protected:
    // Moves the focus to the next (or previous) selectable child; false when there is none.
    bool MoveFocus(bool forward);
    // A child whose hot key is `key`, with what it does: buttons are chosen, prompts hand the
    // focus on to the field after them.
    bool HandleHotKey(uint8_t key, const Event& event);
    // Paints the background of the client area (the window's palette).
    virtual void DrawBackground(Display& display, const Region& clip);
    // The selectable child that comes first, or null.
    WindowObject* FirstSelectable() const;
    // The item under `position` (the last drawn first), else a frame object there, or null.
    WindowObject* ChildAt(Position position) const;
    bool HasFocusPath() const;
    // Lays the root window out again once it is on the screen.
    void Relayout();
    // Whether the root window is on the screen (so that its objects have their places).
    bool IsOnScreen();
    // Makes `child` the last child, without laying anything out.
    void Append(std::unique_ptr<WindowObject> child);

    std::vector<std::unique_ptr<WindowObject>> children_;
    // Counts the changes to children_, so that what is worked out from them can be kept.
    std::uint64_t childChanges_ = 0;
    WindowObject* current_ = nullptr;
    WindowObject* pressTarget_ = nullptr;  // the child that took the last mouse press
    Region client_;

    friend class WindowManager;
};

// Free forms of the operations the programs use on a parent found by name; an object that
// is not a window ignores them (AddChild then destroys the child).
void AddChild(WindowObject* parent, std::unique_ptr<WindowObject> child);
void DestroyItems(WindowObject* list);
void SetCurrentItem(WindowObject* list, WindowObject* item);

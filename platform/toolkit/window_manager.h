// The window manager: the open windows, front first, drawn over the screen background. The
// front window takes the keyboard; a click on a window beneath brings it to the front unless
// the front window is modal. Owns its windows; the program owns the manager.
#pragma once

#include <memory>
#include <vector>

#include "platform/toolkit/display.h"
#include "platform/toolkit/event_manager.h"
#include "platform/toolkit/window.h"

class WindowManager {
public:
    using ExitFunction = int (*)(Display& display, EventManager& events, WindowManager& windows);

    // `constructionHook` (may be null) is called once, at the end of the construction.
    WindowManager(Display& display, EventManager& events, ExitFunction exitFunction = nullptr,
                  void (*constructionHook)() = nullptr);
    // Destroys the windows still open.
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // Puts `window` in front, makes it current and draws it; the manager owns it. A window that
    // sticks out of the screen is moved inside. Null is ignored.
    void AddWindow(std::unique_ptr<Window> window);
    // Takes `window` off the screen and hands it back (to be added again later); null when it
    // is not in the manager.
    std::unique_ptr<Window> RemoveWindow(Window* window);
    int WindowCount() const { return static_cast<int>(windows_.size()); }
    // Moves `window` by dx, dy pixels, kept inside the screen, and draws it at its new place.
    void MoveWindow(Window* window, int dx, int dy);
    // The front window, or null.
    Window* Front() const;
    // The windows, front first.
    std::vector<Window*> Windows() const;

    // One event for the windows. Answers: CC_EXIT for an exit request (event type CC_EXIT, or
    // EV_WINDOW_CLOSE);
    // EV_NO_WINDOW when no window is open (after the event was handled); otherwise the code
    // the front window made of it. EV_CLOSE_FRONT removes and destroys the front window;
    // EV_REDISPLAY paints the background and every window again; a mouse press on a window
    // beneath the front one brings it to the front first (not past a modal front window).
    int HandleEvent(const Event& event);
    // REQ_FIND_BY_NAME: the open window named `data` (front first), else the first child of
    // any depth so named (front window first), ASCII case ignored; else nothing.
    QueryResult Query(int request, const char* data, int flags = 0);

    Display& display() const { return display_; }
    EventManager& events() const { return events_; }

    // Paints the background and the windows that meet `area` (the display's painter).
    void Paint(const Region& area);

private:
    void BringToFront(size_t index);
    void Activate(Window* previousFront);
    void PlaceOnScreen(Window& window);
    Window* WindowAt(Position position, size_t& index) const;

    Display& display_;
    EventManager& events_;
    ExitFunction exitFunction_;
    std::vector<std::unique_ptr<Window>> windows_;  // front first
    Window* captured_ = nullptr;  // the window that took a mouse press, until its release
};

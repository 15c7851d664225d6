#include "platform/toolkit/window_manager.h"

#include <algorithm>

#include "base/ascii_case.h"

namespace {
const Region kScreen{0, 0, Display::kColumns - 1, Display::kLines - 1};
}  // namespace

WindowManager::WindowManager(Display& display, EventManager& events, ExitFunction exitFunction,
                             void (*constructionHook)())
    : display_(display), events_(events), exitFunction_(exitFunction) {
    // Both callbacks capture this manager, so the destructor has to unhook them before the windows
    // go.
    display_.SetPainter([this](const Region& area) { Paint(area); });
    if (Presenter* p = display_.presenter()) {
        p->SetObjectLocator([this](const char* name, Region& where) {
            WindowObject* o = Query(REQ_FIND_BY_NAME, name).object;
            if (o == nullptr) return false;
            where = o->trueRegion;
            return true;
        });
    }
    display_.Invalidate(kScreen);
    // Runs last, when the painter and locator are already in place.
    if (constructionHook) constructionHook();
}

WindowManager::~WindowManager() {
    display_.SetPainter(nullptr);
    if (Presenter* p = display_.presenter()) p->SetObjectLocator(nullptr);
    // Take the caret away from a field that is going.
    events_.SetDeviceMode(DEVICE_CURSOR, DEVICE_OFF);
    // Cleared before the windows are destroyed, so that an object looking for its manager while it
    // is being torn down finds none.
    for (auto& w : windows_) w->manager = nullptr;
    windows_.clear();
}

Window* WindowManager::Front() const { return windows_.empty() ? nullptr : windows_.front().get(); }

std::vector<Window*> WindowManager::Windows() const {
    std::vector<Window*> out;
    for (const auto& w : windows_) out.push_back(w.get());
    return out;
}

// Regions include their last pixel. The shift left or up is capped at the window's own offset, so
// an oversized window keeps its top left corner visible: with a last column of 639, a window
// spanning 50 to 700 moves by min(50, 61) = 50 and ends at 0 to 650.
void WindowManager::PlaceOnScreen(Window& window) {
    Region& r = window.relative;
    if (r.right > kScreen.right) r = r.Moved(-std::min(r.left, r.right - kScreen.right), 0);
    if (r.bottom > kScreen.bottom) r = r.Moved(0, -std::min(r.top, r.bottom - kScreen.bottom));
    if (r.left < 0) r = r.Moved(-r.left, 0);
    if (r.top < 0) r = r.Moved(0, -r.top);
}

// Does nothing when the front did not change. Otherwise the caret goes off first and the old
// window loses the focus before the new one gains it, so a caret switched on by the new field is
// not put out again. `previousFront` must still be alive, or null when there is no window left to
// tell.
void WindowManager::Activate(Window* previousFront) {
    Window* front = Front();
    if (previousFront == front) return;
    events_.SetDeviceMode(DEVICE_CURSOR, DEVICE_OFF);
    if (previousFront) {
        previousFront->FocusChanged(false);
        previousFront->Redisplay();
    }
    if (front) {
        // A current child has to exist before FocusChanged, or there would be no field to receive
        // the focus.
        if (front->Current() == nullptr) front->SetCurrent(front->FirstSelectable());
        front->FocusChanged(true);
        front->Redisplay();
    }
}

void WindowManager::AddWindow(std::unique_ptr<Window> window) {
    if (!window) return;
    Window* previous = Front();
    window->manager = this;
    window->parent = nullptr;
    PlaceOnScreen(*window);
    // A root window's region is already relative to the screen, so it is laid out against a
    // default client region.
    window->Layout(Region{});
    windows_.insert(windows_.begin(), std::move(window));
    Activate(previous);
}

// The window is matched by pointer alone, so an unknown one is never dereferenced.
std::unique_ptr<Window> WindowManager::RemoveWindow(Window* window) {
    for (auto it = windows_.begin(); it != windows_.end(); ++it) {
        if (it->get() != window) continue;
        Window* previous = Front();
        if (previous == window) {
            events_.SetDeviceMode(DEVICE_CURSOR, DEVICE_OFF);
            // Told while it is still in front and still has its manager, since the focus and event
            // lookups depend on both.
            window->FocusChanged(false);
        }
        display_.Invalidate(window->trueRegion);
        std::unique_ptr<Window> taken = std::move(*it);
        windows_.erase(it);
        taken->manager = nullptr;
        if (captured_ == window) captured_ = nullptr;
        // Null, because the departing window has already lost its focus; the next window, if there
        // is one, gains it here.
        if (previous == window) Activate(nullptr);
        return taken;
    }
    return nullptr;
}

void WindowManager::MoveWindow(Window* window, int dx, int dy) {
    if (window == nullptr || window->manager != this || (dx == 0 && dy == 0)) return;
    // The old place is invalidated before the move and the new one after it, so both get painted.
    display_.Invalidate(window->trueRegion);
    window->relative = window->relative.Moved(dx, dy);
    PlaceOnScreen(*window);
    window->Layout(Region{});
    window->Redisplay();
    if (window == Front()) {
        // The caret goes with the focused field.
        window->FocusChanged(false);
        window->FocusChanged(true);
    }
}

// The other windows keep their relative order: A, B, C with index 2 becomes C, A, B. `previous`
// stays valid because only the owning pointers move, not the windows.
void WindowManager::BringToFront(size_t index) {
    if (index == 0 || index >= windows_.size()) return;
    Window* previous = Front();
    std::unique_ptr<Window> w = std::move(windows_[index]);
    windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(index));
    w->Redisplay();
    windows_.insert(windows_.begin(), std::move(w));
    Activate(previous);
}

// `index` is written only when a window is found.
Window* WindowManager::WindowAt(Position position, size_t& index) const {
    for (size_t i = 0; i < windows_.size(); ++i) {
        if (windows_[i]->trueRegion.Contains(position)) {
            index = i;
            return windows_[i].get();
        }
    }
    return nullptr;
}

int WindowManager::HandleEvent(const Event& event) {
    int code = CC_NONE;
    switch (event.type) {
        case CC_EXIT:
        case EV_WINDOW_CLOSE:
            return exitFunction_ ? exitFunction_(display_, events_, *this) : CC_EXIT;
        case EV_CLOSE_FRONT:
            if (!windows_.empty()) RemoveWindow(Front());  // the window is destroyed here
            break;
        case EV_REDISPLAY:
            for (const auto& w : windows_) w->Layout(Region{});
            display_.Invalidate(kScreen);
            break;
        case EV_MOUSE_PRESS:
        case EV_MOUSE_DOUBLE: {
            size_t index = 0;
            Window* target = WindowAt(event.position, index);
            if (target && index > 0) {
                // A modal front window keeps the windows beneath out of reach.
                if (Front()->objectFlags2 & WOAF_MODAL) {
                    target = nullptr;
                } else {
                    BringToFront(index);
                }
            }
            captured_ = target;
            if (target) code = target->HandleEvent(event);
            break;
        }
        case EV_MOUSE_RELEASE:
        case EV_MOUSE_MOVE: {
            // A move without a button held (raw code 0) is nothing for the windows.
            const bool plainMove = event.type == EV_MOUSE_MOVE && event.rawCode == 0;
            Window* target = plainMove ? nullptr : captured_;
            if (event.type == EV_MOUSE_RELEASE) captured_ = nullptr;
            if (target) code = target->HandleEvent(event);
            break;
        }
        default:
            if (Window* front = Front()) code = front->HandleEvent(event);
            break;
    }
    if (windows_.empty()) return EV_NO_WINDOW;
    return code;
}

QueryResult WindowManager::Query(int request, const char* data, int flags) {
    (void)flags;
    if (request != REQ_FIND_BY_NAME || data == nullptr) return {};
    for (const auto& w : windows_) {
        if (base::equal_ignoring_case(w->stringID, data)) return {w.get(), nullptr};
    }
    // A second pass, so a window's own name wins over a child's, even when the child is in a
    // window further forward.
    for (const auto& w : windows_) {
        if (WindowObject* found = w->FindByName(data)) return {found, nullptr};
    }
    return {};
}

void WindowManager::Paint(const Region& area) {
    display_.FillRegion(area, background_palette);
    // Back to front, so that nearer windows paint over those beneath.
    for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
        if ((*it)->trueRegion.Overlaps(area)) (*it)->Draw(display_, area);
    }
}

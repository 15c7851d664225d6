/*
 * Owns a list of children and passes layout, drawing, focus and events down the tree they form.
 * Support objects are laid out first and may each take a share of client_; the other children live
 * in what remains. Keys go to current_ first and are used here only if it answers CC_NOT_USED,
 * while a mouse press picks pressTarget_, which then receives the moves and the release. Both are
 * plain pointers into children_, so code that removes a child must clear them.
 */
#include "platform/toolkit/window.h"

#include <algorithm>

#include "base/ascii_case.h"
#include "platform/toolkit/display.h"
#include "platform/toolkit/keyboard_table.h"
#include "platform/toolkit/title.h"
#include "platform/toolkit/window_manager.h"

Window::Window(int16_t classID) : WindowObject(classID) {}

Window::Window(int left, int top, int width, int height, uint16_t objectFlags_,
               uint16_t objectFlags2_, uint16_t windowFlags_, int16_t helpContext_)
    : WindowObject(ID_WINDOW) {
    objectFlags = objectFlags_;
    objectFlags2 = objectFlags2_;
    windowFlags = windowFlags_;
    helpContext = helpContext_;
    SetRegion(left, top, width, height);
}

Window::~Window() {
    // Both pointers are dropped before the children are destroyed, so neither refers to a freed
    // object while destructors run.
    current_ = nullptr;
    pressTarget_ = nullptr;
    children_.clear();
}

void Window::AddChild(std::unique_ptr<WindowObject> child) {
    if (!child) return;
    Append(std::move(child));
    Relayout();
    Redisplay();
}

// Neither lays out nor redraws, which lets VtList place the new item itself. The child must not be
// null. Any change to children_ has to advance childChanges_, or VtList's cached item count goes
// stale.
void Window::Append(std::unique_ptr<WindowObject> child) {
    child->parent = this;
    children_.push_back(std::move(child));
    ++childChanges_;
}

// Hands ownership to the caller, or returns null when the object is not a direct child. The
// remaining children are redrawn but not laid out again.
std::unique_ptr<WindowObject> Window::RemoveChild(WindowObject* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() != child) continue;
        std::unique_ptr<WindowObject> taken = std::move(*it);
        children_.erase(it);
        ++childChanges_;
        if (current_ == child) current_ = nullptr;
        if (pressTarget_ == child) pressTarget_ = nullptr;
        taken->parent = nullptr;
        Redisplay();
        return taken;
    }
    return nullptr;
}

void Window::DestroyItems() {
    // These checks read the objects, so they must run before the erase; a support object stays and
    // may remain current.
    if (current_ && !current_->IsSupportObject()) current_ = nullptr;
    if (pressTarget_ && !pressTarget_->IsSupportObject()) pressTarget_ = nullptr;
    std::erase_if(children_,
                  [](const std::unique_ptr<WindowObject>& c) { return !c->IsSupportObject(); });
    ++childChanges_;
    Redisplay();
}

void Window::SetCurrent(WindowObject* child) {
    if (child == current_) return;
    WindowObject* old = current_;
    // Switched before either child is told, so calls made from FocusChanged already see the new
    // current child.
    current_ = child;
    const bool active = IsActive();
    if (old) {
        // The old child must lose the focus before the new one gains it: a TextField turns the
        // device cursor off on loss and on again on gain, so the other order would end with it
        // off.
        if (active) old->FocusChanged(false);
        old->Redisplay();
    }
    if (child) {
        if (active && HasFocusPath()) child->FocusChanged(true);
        child->Redisplay();
    }
}

bool Window::HasFocusPath() const {
    // This window is current all the way up to the front window.
    return HasFocus() || (parent == nullptr && IsActive());
}

// Direct children are compared before any nested window is searched, so a near match wins over a
// deeper one that comes earlier in the list.
WindowObject* Window::FindByName(std::string_view name) {
    for (const auto& c : children_) {
        if (base::equal_ignoring_case(c->stringID, name)) return c.get();
    }
    for (const auto& c : children_) {
        if (auto* w = dynamic_cast<Window*>(c.get())) {
            if (WindowObject* found = w->FindByName(name)) return found;
        }
    }
    return nullptr;
}

QueryResult Window::Query(int request, const char* data, int flags) {
    if (request == REQ_FIND_BY_NAME) {
        if (data == nullptr) return {};
        // FindByName looks only below this window, so its own name is tested here.
        if (base::equal_ignoring_case(stringID, data)) return {this, nullptr};
        return {FindByName(data), nullptr};
    }
    return WindowObject::Query(request, data, flags);
}

namespace {
Title* TitleOf(const std::vector<std::unique_ptr<WindowObject>>& children) {
    for (const auto& c : children) {
        if (auto* t = dynamic_cast<Title*>(c.get())) return t;
    }
    return nullptr;
}
}  // namespace

// A window without a title answers with an empty string, not null, and SetText then has no effect.
const char* Window::GetText() const {
    const Title* t = TitleOf(children_);
    return t ? t->GetText() : "";
}

void Window::SetText(const char* text) {
    if (Title* t = TitleOf(children_)) t->SetText(text);
}

void Window::Layout(const Region& client) {
    // A nested window is placed from the corner of its parent's client area; one without a parent
    // uses relative as it is and ignores the argument.
    trueRegion = parent ? relative.Moved(client.left, client.top) : relative;
    client_ = trueRegion;
    for (const auto& c : children_) {
        if (!c->IsSupportObject()) continue;
        c->Layout(client_);
        // Shrinks the area before the next support object is laid out, so their order among the
        // children matters. A title in a window with top 100 leaves 120 as the top for whatever
        // follows.
        c->AdjustClient(client_);
    }
    for (const auto& c : children_) {
        if (!c->IsSupportObject()) c->Layout(client_);
    }
}

// A window counts as selectable through its contents, so one holding only labels or other
// unselectable children is passed over by MoveFocus.
bool Window::IsSelectable() const {
    if (!WindowObject::IsSelectable()) return false;
    return std::any_of(children_.begin(), children_.end(),
                       [](const auto& c) { return !c->IsSupportObject() && c->IsSelectable(); });
}

void Window::FocusChanged(bool focused) {
    for (const auto& c : children_) {
        // Support objects may look different with the focus, as the title does when its window is
        // active.
        if (c->IsSupportObject()) c->Redisplay();
    }
    // Nested windows repeat this step, so the change travels down to the innermost current object.
    if (current_) current_->FocusChanged(focused);
}

uint16_t Window::DrawState() const {
    uint16_t state = WindowObject::DrawState();
    // The bit is removed so that a window is not drawn as current itself; the mark is left to the
    // objects inside it.
    return static_cast<uint16_t>(state & ~PM_CURRENT);
}

void Window::DrawBackground(Display& display, const Region& clip) {
    const Region area = client_.Intersect(clip);
    display.FillRegion(area, PaletteOf({ID_WINDOW}));
}

void Window::Draw(Display& display, const Region& clip) {
    const Region area = trueRegion.Intersect(clip);
    if (area.IsEmpty()) return;
    DrawBackground(display, area);
    for (const auto& c : children_) {
        if (c->IsSupportObject()) c->Draw(display, area);
    }
    // Ordinary children are clipped to the client area, so they cannot paint over the title or
    // other support objects.
    const Region inside = client_.Intersect(area);
    if (inside.IsEmpty()) return;
    for (const auto& c : children_) {
        if (!c->IsSupportObject() && c->trueRegion.Overlaps(inside)) c->Draw(display, inside);
    }
}

bool Window::MoveFocus(bool forward) {
    std::vector<WindowObject*> order;
    for (const auto& c : children_) {
        if (!c->IsSupportObject() && c->IsSelectable()) order.push_back(c.get());
    }
    if (order.empty()) return false;
    auto at = std::find(order.begin(), order.end(), current_);
    size_t index;
    // With no current child, or one that is not selectable now, the walk starts at the first
    // object going forward and at the last going back.
    if (at == order.end()) {
        index = forward ? 0 : order.size() - 1;
    } else {
        const size_t i = static_cast<size_t>(at - order.begin());
        // Adding size - 1 steps back without taking an unsigned index below zero: from 0 among 3
        // objects, (0 + 2) % 3 is 2.
        index = forward ? (i + 1) % order.size() : (i + order.size() - 1) % order.size();
    }
    SetCurrent(order[index]);
    return true;
}

WindowObject* Window::FirstSelectable() const {
    for (const auto& c : children_) {
        if (!c->IsSupportObject() && c->IsSelectable()) return c.get();
    }
    return nullptr;
}

// The first match in child order wins, and a nested window is searched completely before the next
// sibling. HandleEvent passes only non-zero keys.
bool Window::HandleHotKey(uint8_t key, const Event& event) {
    for (size_t i = 0; i < children_.size(); ++i) {
        WindowObject* c = children_[i].get();
        if (c->HotKey() == key) {
            if (c->IsSelectable()) {
                // A button: make it current and choose it, as Enter would.
                SetCurrent(c);
                c->SelectByKeyboard(event);
                return true;
            }
            // A prompt: the focus goes to the next field after it.
            for (size_t j = i + 1; j < children_.size(); ++j) {
                if (!children_[j]->IsSupportObject() && children_[j]->IsSelectable()) {
                    SetCurrent(children_[j].get());
                    return true;
                }
            }
            // The key counts as used even when no selectable field follows the prompt.
            return true;
        }
        if (auto* w = dynamic_cast<Window*>(c); w && w->HandleHotKey(key, event)) {
            // The nested window has already chosen its own current child. Making it current here
            // passes the focus down to that child through FocusChanged.
            if (w->IsSelectable()) SetCurrent(w);
            return true;
        }
    }
    return false;
}

WindowObject* Window::ChildAt(Position position) const {
    // Searched from the back because later children are drawn over earlier ones. Testing client_
    // as well keeps out children scrolled out of view, such as list rows above the first one
    // shown.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        WindowObject* c = it->get();
        if (c->IsSupportObject()) continue;
        if (c->trueRegion.Contains(position) && client_.Contains(position)) return c;
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        WindowObject* c = it->get();
        if (c->IsSupportObject() && c->trueRegion.Contains(position)) return c;
    }
    return nullptr;
}

int Window::HandleEvent(const Event& event) {
    switch (event.type) {
        case EV_KEY: {
            if (current_) {
                const int code = current_->HandleEvent(event);
                if (code != CC_NOT_USED) return code;
            }
            const uint16_t raw = event.rawCode;
            if (raw == RAW_TAB || raw == RAW_SHIFT_TAB) {
                // A nested window hands Tab on to its parent at its ends.
                return MoveFocus(raw == RAW_TAB) ? CC_NONE : CC_NOT_USED;
            }
            if (const uint8_t key = AltKeyCharacter(raw); key != 0) {
                // An unmatched key goes back unused, so each enclosing window can search its own
                // children in turn.
                return HandleHotKey(key, event) ? CC_NONE : CC_NOT_USED;
            }
            // A nested window returns the arrows unused, which leaves the choice to the outermost
            // window.
            if (parent == nullptr) {
                // Arrows move between the objects of a dialog when the focus does not use them.
                if (raw == RAW_DOWN || raw == RAW_RIGHT)
                    return MoveFocus(true) ? CC_NONE : CC_NOT_USED;
                if (raw == RAW_UP || raw == RAW_LEFT)
                    return MoveFocus(false) ? CC_NONE : CC_NOT_USED;
            }
            return CC_NOT_USED;
        }
        case EV_MOUSE_PRESS:
        case EV_MOUSE_DOUBLE: {
            WindowObject* target = ChildAt(event.position);
            // Remembered so that a drag keeps reaching the same child after the pointer has left
            // it, as moving a window by its title needs.
            pressTarget_ = target;
            if (target == nullptr) return CC_NONE;
            // The focus moves first, so the child handles the press as the current one.
            if (!target->IsSupportObject() && target->IsSelectable()) SetCurrent(target);
            return target->HandleEvent(event);
        }
        case EV_MOUSE_RELEASE:
        case EV_MOUSE_MOVE: {
            WindowObject* target = pressTarget_;
            // Cleared before the child is called; the local copy still delivers this release, and
            // later moves go nowhere until the next press.
            if (event.type == EV_MOUSE_RELEASE) pressTarget_ = nullptr;
            return target ? target->HandleEvent(event) : CC_NONE;
        }
        case EV_REDISPLAY:
            Relayout();
            Redisplay();
            return CC_NONE;
        default:
            return current_ ? current_->HandleEvent(event) : CC_NOT_USED;
    }
}

bool Window::IsOnScreen() {
    Window* root = RootWindow();
    return root != nullptr && root->manager != nullptr;
}

void Window::Relayout() {
    // Starts at the root because a window's place depends on all those around it. The empty region
    // is enough, since a root ignores it. Until the root has a manager nothing is laid out, so a
    // window can be filled beforehand without repeated layouts.
    if (IsOnScreen()) RootWindow()->Layout(Region{});
}

// Takes any object, as do the two functions below; a null or one that is not a Window is ignored,
// and the child handed in is then destroyed.
void AddChild(WindowObject* parent, std::unique_ptr<WindowObject> child) {
    if (auto* w = dynamic_cast<Window*>(parent)) w->AddChild(std::move(child));
}

void DestroyItems(WindowObject* list) {
    if (auto* w = dynamic_cast<Window*>(list)) w->DestroyItems();
}

void SetCurrentItem(WindowObject* list, WindowObject* item) {
    if (auto* w = dynamic_cast<Window*>(list)) w->SetCurrent(item);
}

/*
 * Supplies the default behaviour of window objects, much of it resting on the chain of parent
 * links. Focus, activity, events and redrawing are worked out on demand by climbing to the
 * outermost object and asking its manager, so nothing has to be updated when a window is added,
 * removed or reordered. An object whose root has no manager is inactive, and its redisplay
 * requests are dropped.
 */
#include "platform/toolkit/window_object.h"

#include <vector>

#include "base/ascii_case.h"
#include "platform/toolkit/display.h"
#include "platform/toolkit/window.h"
#include "platform/toolkit/window_manager.h"

WindowObject::WindowObject(int16_t classID) : searchID(classID) {}

WindowObject::~WindowObject() = default;

int WindowObject::CallUserFunction(const Event& event, int ccode) {
    if (userFunction_ == nullptr) return 0;
    // The handler may change its event, and the caller's must stay as it was.
    Event copy = event;
    return userFunction_(this, copy, ccode);
}

int WindowObject::SelectByKeyboard(const Event& key) {
    Event select = key;
    select.type = CC_SELECT;
    // The handler's answer is dropped; the caller gets CC_SELECT even when no function is set.
    CallUserFunction(select, CC_SELECT);
    return CC_SELECT;
}

int WindowObject::HandleEvent(const Event& event) {
    switch (event.type) {
        case EV_REDISPLAY:
            Redisplay();
            return CC_NONE;
        default:
            return CC_NOT_USED;
    }
}

QueryResult WindowObject::Query(int request, const char* data, int flags) {
    (void)flags;
    switch (request) {
        case REQ_FIND_BY_NAME:
            if (data && base::equal_ignoring_case(stringID, data)) return {this, nullptr};
            return {};
        case REQ_GET_TEXT:
            return {nullptr, GetText()};
        case REQ_SET_TEXT:
            SetText(data ? data : "");
            // Answers with the text as the object now holds it, which may differ from `data` where
            // a class limits the length.
            return {nullptr, GetText()};
        default:
            return {};
    }
}

// Only the client's left and top count: a relative span of 10 to 50 in a client starting at 100
// lands on 110 to 150, without clipping.
void WindowObject::Layout(const Region& client) {
    trueRegion = relative.Moved(client.left, client.top);
}

bool WindowObject::IsSelectable() const {
    return (objectFlags & (WOF_NON_SELECTABLE | WOF_VIEW_ONLY)) == 0;
}

Window* WindowObject::ParentWindow() const { return dynamic_cast<Window*>(parent); }

// The climb starts at the object itself, so a root window returns itself, and a detached object
// that is no window gives null.
Window* WindowObject::RootWindow() {
    WindowObject* o = this;
    while (o->parent) o = o->parent;
    return dynamic_cast<Window*>(o);
}

WindowManager* WindowObject::Manager() {
    Window* root = RootWindow();
    return root ? root->manager : nullptr;
}

EventManager* WindowObject::Events() {
    WindowManager* m = Manager();
    return m ? &m->events() : nullptr;
}

bool WindowObject::IsActive() const {
    const WindowObject* o = this;
    while (o->parent) o = o->parent;
    const Window* root = dynamic_cast<const Window*>(o);
    return root && root->manager && root->manager->Front() == root;
}

// Each link on the way up must be the current child of its parent: a button in a list has the
// focus only if the list's current child is the button and the window's is the list. A root window
// has no links to check and needs only to be in front.
bool WindowObject::HasFocus() const {
    const WindowObject* o = this;
    while (o->parent) {
        const Window* w = dynamic_cast<const Window*>(o->parent);
        if (!w || w->Current() != o) return false;
        o = o->parent;
    }
    const Window* root = dynamic_cast<const Window*>(o);
    return root && root->manager && root->manager->Front() == root;
}

uint16_t WindowObject::DrawState() const {
    uint16_t state = 0;
    if (IsActive()) state |= PM_ACTIVE;
    if (HasFocus()) state |= PM_CURRENT;
    if (objectFlags & WOF_NON_SELECTABLE) state |= PM_NON_SELECTABLE;
    return state;
}

const Palette& WindowObject::PaletteOf(std::initializer_list<uint16_t> ids) const {
    std::vector<uint16_t> all(ids);
    // Goes last, as the general fallback after the more specific ids.
    all.push_back(ID_WINDOW_OBJECT);
    return LookupPalette(all.data(), static_cast<int>(all.size()), DrawState());
}

// Uses the place computed by the last Layout, so a moved object must be laid out first.
void WindowObject::Redisplay() {
    WindowManager* m = Manager();
    if (m) m->display().Invalidate(trueRegion);
}

void WindowObject::ReportError(const char* format, const char* argument) {
    // The texts hold at most one "%s"; the argument goes in its place.
    errorText = format ? format : "";
    const size_t at = errorText.find("%s");
    if (at != std::string::npos) errorText.replace(at, 2, argument ? argument : "");
    // The flag climbs to the root, so a loader can test the outermost object alone; the text stays
    // here.
    for (WindowObject* o = this; o; o = o->parent) o->status |= WOS_ERROR;
}

void WindowObject::SetLineRegion(int left, int top, int width) {
    SetRegion(left, top, width, 1);
    // Replaces the bottom SetRegion computed: with a top of 32 and cells 16 high it becomes 47,
    // the last pixel row included.
    relative.bottom = relative.top + DisplayUnits::Current().cellHeight - 1;
}

// `objectFlags` must be set beforehand, as it selects the unit. The far edges are inclusive, so
// left 2 and width 10 cover units 2 to 11.
void WindowObject::SetRegion(int left, int top, int width, int height) {
    relative = DisplayUnits::Current().StoredToPixels(left, top, left + width - 1, top + height - 1,
                                                      objectFlags & WOF_MINICELL);
}

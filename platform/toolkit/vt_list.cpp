#include "platform/toolkit/vt_list.h"

#include <algorithm>

#include "platform/toolkit/button.h"
#include "platform/toolkit/display.h"
#include "platform/toolkit/scroll_bar.h"

VtList::VtList(int left, int top, int width, int height, uint16_t windowFlags_,
               uint16_t objectFlags_)
    : Window(ID_VT_LIST) {
    objectFlags = objectFlags_;
    windowFlags = windowFlags_;
    SetRegion(left, top, width, height);
}

ScrollBar* VtList::Bar() const {
    for (const auto& c : children_) {
        if (auto* b = dynamic_cast<ScrollBar*>(c.get())) return b;
    }
    return nullptr;
}

// The result is a row number, not a position in children_; a null or unknown item gives -1, on
// which KeepCurrentVisible does nothing.
int VtList::IndexOf(const WindowObject* item) const {
    int i = 0;
    for (const auto& c : children_) {
        if (c->IsSupportObject()) continue;
        if (c.get() == item) return i;
        ++i;
    }
    return -1;
}

WindowObject* VtList::ItemAt(int index) const {
    int i = 0;
    for (const auto& c : children_) {
        if (c->IsSupportObject()) continue;
        if (i++ == index) return c.get();
    }
    return nullptr;
}

int VtList::ItemCount() const {
    // Counted again only after the children changed by other means than an added item.
    if (countedAt_ != childChanges_) {
        counted_ =
            static_cast<int>(std::count_if(children_.begin(), children_.end(),
                                           [](const auto& c) { return !c->IsSupportObject(); }));
        countedAt_ = childChanges_;
    }
    return counted_;
}

int VtList::VisibleCount() const {
    // Guards the division while no row height is known yet. Only whole rows count: a client area
    // 100 high with rows of 24 shows 4.
    const int h = std::max(itemHeight_, 1);
    return std::max(1, client_.Height() / h);
}

void VtList::AddChild(std::unique_ptr<WindowObject> child) {
    if (!child) return;
    WindowObject* item = child.get();
    // These cases need a full layout: a support object may change the client area, a first or
    // taller item changes the height of all rows, and off the screen there is nothing to place
    // yet.
    if (item->IsSupportObject() || itemHeight_ == 0 || ItemHeight(*item) > itemHeight_ ||
        !IsOnScreen()) {
        Window::AddChild(std::move(child));
    } else {
        // Filling a list on the screen item by item: the items above keep their places, so only
        // the new one is placed (laying the whole window out again for each would make a
        // list of n items cost n * n).
        const int index = ItemCount();
        Append(std::move(child));
        counted_ = index + 1;  // the count goes on without walking the items again
        countedAt_ = childChanges_;
        Place(*item, index);
        if (ScrollBar* bar = Bar()) bar->SetRange(top_, ItemCount(), VisibleCount());
        Redisplay();
    }
    // The first item becomes current by plain assignment, without a focus call or scrolling.
    if (!item->IsSupportObject() && current_ == nullptr) current_ = item;
}

void VtList::DestroyItems() {
    Window::DestroyItems();
    // Set before Relayout, so that the scroll bar's range is computed from the top of the emptied
    // list.
    top_ = 0;
    Relayout();
}

void VtList::SetCurrent(WindowObject* child) {
    // The base call has to come first, because KeepCurrentVisible reads current_.
    Window::SetCurrent(child);
    KeepCurrentVisible();
}

void VtList::ScrollTo(int topItem) {
    // The furthest start that still fills the list: 10 items with 4 visible give 6. With fewer
    // items than rows it is 0.
    const int last = std::max(0, ItemCount() - VisibleCount());
    const int clamped = std::clamp(topItem, 0, last);
    if (clamped == top_) return;
    top_ = clamped;
    Arrange();
    Redisplay();
}

void VtList::KeepCurrentVisible() {
    const int index = IndexOf(current_);
    if (index < 0) return;
    if (index < top_) {
        ScrollTo(index);
    } else if (index >= top_ + VisibleCount()) {
        // Makes the item the lowest row shown: item 7 with 4 visible rows sets the top to 4.
        ScrollTo(index - VisibleCount() + 1);
    }
}

int VtList::ItemHeight(const WindowObject& item) {
    // Place overwrites relative with the row height, so an auto-sized button is asked for its own
    // height instead.
    if (auto* b = dynamic_cast<const Button*>(&item); b && (b->buttonFlags & BTF_AUTO_SIZE)) {
        return b->NaturalHeight();
    }
    return item.relative.Height();
}

void VtList::Place(WindowObject& item, int index) {
    // Rows above the first one shown get a negative offset: with top_ 3 and rows of 20, item 1
    // lies at -40. Window::Draw and ChildAt leave out what falls outside the client area.
    const int y = (index - top_) * itemHeight_;
    item.relative = {0, y, client_.Width() - 1, y + itemHeight_ - 1};
    item.Layout(client_);
}

void VtList::Arrange() {
    // Every item as high as the highest, stacked from the first one shown down.
    itemHeight_ = 0;
    for (const auto& c : children_) {
        if (!c->IsSupportObject()) itemHeight_ = std::max(itemHeight_, ItemHeight(*c));
    }
    int index = 0;
    for (const auto& c : children_) {
        if (!c->IsSupportObject()) Place(*c, index++);
    }
    if (ScrollBar* bar = Bar()) bar->SetRange(top_, ItemCount(), VisibleCount());
}

void VtList::Layout(const Region& client) {
    // Comes first because it settles client_, from which the visible count and the row width
    // follow.
    Window::Layout(client);
    top_ = std::clamp(top_, 0, std::max(0, ItemCount() - VisibleCount()));
    Arrange();
}

// Unlike a plain window, the list can take the focus without holding a selectable child.
bool VtList::IsSelectable() const { return WindowObject::IsSelectable(); }

uint16_t VtList::DrawState() const { return WindowObject::DrawState(); }

void VtList::DrawBackground(Display& display, const Region& clip) {
    display.FillRegion(trueRegion.Intersect(clip), PaletteOf({ID_VT_LIST, ID_LIST_AREA}));
}

void VtList::Draw(Display& display, const Region& clip) {
    Window::Draw(display, clip);
    const Region area = client_.Intersect(clip);
    if (itemHeight_ > 0 && ItemCount() > top_ + VisibleCount()) {
        // Below the last whole item: an item that would show only in part is not shown.
        const Region rest{client_.left, client_.top + VisibleCount() * itemHeight_, client_.right,
                          client_.bottom};
        display.FillRegion(rest.Intersect(area), PaletteOf({ID_VT_LIST, ID_LIST_AREA}));
    }
    // With the focus and no item to show it, the list shows it itself.
    if (ItemCount() == 0 && HasFocus()) display.DrawFocusOutline(client_.Inset(1), &area);
    // A sunken edge around the list.
    display.DrawBevel(trueRegion, false, 1, &clip);
}

int VtList::HandleEvent(const Event& event) {
    switch (event.type) {
        case EV_KEY: {
            const int count = ItemCount();
            const int index = IndexOf(current_);
            int next = index;
            switch (event.rawCode) {
                case RAW_UP:
                    // With no current item index is -1, so Up goes to the last item, or to the
                    // first under WNF_NO_WRAP; Down goes to the first either way.
                    next = index > 0 ? index - 1 : ((windowFlags & WNF_NO_WRAP) ? 0 : count - 1);
                    break;
                case RAW_DOWN:
                    next =
                        index + 1 < count ? index + 1 : ((windowFlags & WNF_NO_WRAP) ? index : 0);
                    break;
                case RAW_HOME:
                    next = 0;
                    break;
                case RAW_END:
                    next = count - 1;
                    break;
                case RAW_PAGE_UP:
                    next = std::max(0, index - VisibleCount());
                    break;
                case RAW_PAGE_DOWN:
                    next = std::min(count - 1, index + VisibleCount());
                    break;
                default:
                    // Keys that do not move the selection go to the current item, and its answer
                    // goes back to the caller, so a parent can still use Tab when the item does
                    // not.
                    return current_ ? current_->HandleEvent(event) : CC_NOT_USED;
            }
            // An empty list must leave here, since std::clamp with an upper bound of -1 below 0 is
            // undefined.
            if (count == 0) return CC_NONE;
            SetCurrent(ItemAt(std::clamp(next, 0, count - 1)));
            return CC_NONE;
        }
        case EV_REDISPLAY:
            Relayout();
            Redisplay();
            return CC_NONE;
        default:
            return Window::HandleEvent(event);
    }
}

#include "platform/toolkit/string_field.h"

#include <algorithm>

#include "base/ascii_case.h"
#include "platform/toolkit/display.h"
#include "platform/toolkit/event_manager.h"

namespace {
// Thickness of the bevel in pixels.
constexpr int kFrame = 2;
constexpr int kMargin = 3;  // between the frame and the text
}  // namespace

StringField::StringField(int16_t classID) : WindowObject(classID) {}

StringField::StringField(int16_t classID, int left, int top, int width, int maxLength_,
                         uint16_t objectFlags_, UserFunction userFunction)
    : WindowObject(classID), maxLength(maxLength_) {
    objectFlags = objectFlags_;
    SetUserFunction(userFunction);
    SetLineRegion(left, top, width);
}

StringField::StringField(int left, int top, int width, const char* text, int maxLength_,
                         uint16_t stringFlags_, uint16_t objectFlags_, UserFunction userFunction)
    : StringField(ID_STRING, left, top, width, maxLength_, objectFlags_, userFunction) {
    stringFlags = stringFlags_;
    // Set after the delegated constructor has stored maxLength, which SetText needs for its cut.
    StringField::SetText(text);
}

void StringField::SetText(const char* text) {
    text_ = text ? text : "";
    // A negative maxLength turns the cut off.
    if (maxLength >= 0 && text_.size() > static_cast<size_t>(maxLength))
        text_.resize(static_cast<size_t>(maxLength));
    // A shorter text may end before the old caret. Scrolling starts over, and PlaceCaret moves it
    // again if the caret would be out of sight.
    caret_ = std::min(caret_, text_.size());
    scroll_ = 0;
    if (HasFocus()) PlaceCaret();
    Redisplay();
}

bool StringField::IsSelectable() const { return WindowObject::IsSelectable(); }

std::string StringField::Shown() const {
    // One star for each character, so caret and scroll positions count the same in both forms.
    if (stringFlags & STF_PASSWORD) return std::string(text_.size(), '*');
    return text_;
}

void StringField::PlaceCaret() {
    EventManager* events = Events();
    if (events == nullptr) return;
    const size_t columns = static_cast<size_t>(
        std::max(1, (trueRegion.Width() - 2 * (kFrame + kMargin)) / Display::CharWidth()));
    // A text that fits is shown whole, the caret behind it (in the last cell's blank column
    // when the text fills the field); only a longer text scrolls, keeping a cell for the caret
    // behind it.
    if (Shown().size() <= columns) {
        scroll_ = 0;
    } else {
        if (caret_ < scroll_) scroll_ = caret_;
        if (caret_ >= scroll_ + columns) scroll_ = caret_ - columns + 1;
    }
    const size_t cell = std::min(caret_ - scroll_, columns);
    const int x =
        trueRegion.left + kFrame + kMargin + static_cast<int>(cell) * Display::CharWidth();
    const int y = trueRegion.top + (trueRegion.Height() - Display::TextHeight()) / 2;
    events->SetDevicePosition(DEVICE_CURSOR, x, y);
    events->SetDeviceMode(DEVICE_CURSOR, DEVICE_ON);
}

void StringField::FocusChanged(bool focused) {
    if (focused) {
        caret_ = text_.size();
        PlaceCaret();
    } else {
        if (EventManager* events = Events()) events->SetDeviceMode(DEVICE_CURSOR, DEVICE_OFF);
        Commit();
    }
    Redisplay();
}

int StringField::HandleEvent(const Event& event) {
    switch (event.type) {
        case EV_KEY: {
            if (objectFlags & WOF_VIEW_ONLY) return CC_NOT_USED;
            const uint16_t raw = event.rawCode;
            const bool plain = (event.shiftState & (SHIFT_ALT | SHIFT_CTRL)) == 0;
            if (raw == RAW_ENTER) {
                // Without a user function Enter is left unused for the caller.
                if (GetUserFunction() == nullptr) return CC_NOT_USED;
                // Committed first, so that the selection finds the field up to date.
                Commit();
                return SelectByKeyboard(event);
            }
            if (raw == RAW_BACKSPACE && plain) {
                if (caret_ > 0) text_.erase(--caret_, 1);
            } else if (raw == RAW_DELETE) {
                if (caret_ < text_.size()) text_.erase(caret_, 1);
            } else if (raw == RAW_LEFT) {
                if (caret_ > 0) --caret_;
            } else if (raw == RAW_RIGHT) {
                if (caret_ < text_.size()) ++caret_;
            } else if (raw == RAW_HOME) {
                caret_ = 0;
            } else if (raw == RAW_END) {
                caret_ = text_.size();
            } else if (plain && event.character >= ' ' && event.character != 0x7F) {
                // A full field still consumes the key, as does a character that Accepts refuses.
                if (text_.size() >= static_cast<size_t>(std::max(maxLength, 0))) return CC_NONE;
                char c = static_cast<char>(event.character);
                // Case is changed before the test, so Accepts sees the character that would be
                // stored. With both flags set, lower case wins.
                if (stringFlags & STF_UPPER_CASE) c = base::ascii_upper(c);
                if (stringFlags & STF_LOWER_CASE) c = base::ascii_lower(c);
                if (!Accepts(c)) return CC_NONE;
                text_.insert(caret_++, 1, c);
            } else {
                return CC_NOT_USED;
            }
            // Must precede the redraw, since it may change the scroll_ that Draw reads.
            PlaceCaret();
            Redisplay();
            return CC_NONE;
        }
        case EV_MOUSE_PRESS:
        case EV_MOUSE_DOUBLE: {
            // Half a cell is added so the caret goes to the nearer gap between characters: with 8
            // pixel cells, a press 11 pixels into the text gives 15 / 8 = 1, one at 13 gives 17 /
            // 8 = 2. Presses left of the text count as column 0, those behind it as its end.
            const int column = (event.position.column - trueRegion.left - kFrame - kMargin +
                                Display::CharWidth() / 2) /
                               Display::CharWidth();
            caret_ = std::min(text_.size(), scroll_ + static_cast<size_t>(std::max(column, 0)));
            if (HasFocus()) PlaceCaret();
            return CC_NONE;
        }
        case EV_MOUSE_RELEASE:
        case EV_MOUSE_MOVE:
            return CC_NONE;
        default:
            return WindowObject::HandleEvent(event);
    }
}

void StringField::Draw(Display& display, const Region& clip) {
    const Palette& palette = PaletteOf({static_cast<uint16_t>(searchID), ID_STRING, ID_FIELD_AREA});
    const Region r = trueRegion;
    const bool framed = (objectFlags & WOF_NO_FRAME) == 0;
    // Without a frame no background is filled either; only the text is drawn.
    if (framed) {
        display.FillRegion(r.Inset(kFrame), palette, &clip);
        display.DrawBevel(r, false, kFrame, &clip);
    }
    const Region inside = r.Inset(framed ? kFrame : 0).Intersect(clip);
    const std::string shown = Shown();
    // The test keeps substr from throwing on a start past the end.
    const std::string visible = scroll_ < shown.size() ? shown.substr(scroll_) : "";
    const int width = Display::TextWidth(visible);
    int x = r.left + (framed ? kFrame + kMargin : 0);
    if (objectFlags & WOF_JUSTIFY_CENTER) x = r.left + (r.Width() - width) / 2;
    // Overrides centring when both flags are set.
    if (objectFlags & WOF_JUSTIFY_RIGHT) x = r.right - (framed ? kFrame + kMargin : 0) - width;
    const int y = r.top + (r.Height() - Display::TextHeight()) / 2;
    display.DrawText(x, y, visible, palette.colorForeground, &inside);
}

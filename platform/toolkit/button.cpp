/*
 * Runs a push button from construction through input to drawing. Mouse events move two flags,
 * pressed_ and swallowRelease_, and each change of look asks for a redisplay; Draw then reads
 * pressed_ to choose the palette, the bevel and a small shift of the contents. A click takes
 * effect on release, a double click on its second press, and the keyboard goes through
 * SelectByKeyboard. The user function is called after the flags are settled.
 */
#include "platform/toolkit/button.h"

#include <algorithm>

#include "platform/toolkit/display.h"
#include "platform/toolkit/loader.h"

namespace {
constexpr int kBevel = 2;
constexpr int kGap = 4;  // between the bitmap and the text
}  // namespace

Button::Button(int left, int top, int width, const char* text, uint16_t buttonFlags_,
               uint16_t objectFlags_, UserFunction userFunction, int value, const char* bitmapName_)
    : WindowObject(ID_BUTTON), buttonFlags(buttonFlags_), text_(text ? text : "") {
    objectFlags = objectFlags_;
    SetUserFunction(userFunction);
    SetValue(value);
    if (bitmapName_) bitmapName = bitmapName_;
    SetLineRegion(left, top, width);
    buttonStatus = static_cast<uint16_t>(buttonFlags & BTF_DOUBLE_CLICK);
    // The bitmap has to be read before the automatic height is worked out, because NaturalHeight
    // uses its height. The bottom edge is inclusive: a top of 10 and a height of 24 give 33.
    if (!bitmapName.empty()) ReadBitmap(DefaultStorage());
    if (buttonFlags & BTF_AUTO_SIZE) relative.bottom = relative.top + NaturalHeight() - 1;
}

std::unique_ptr<Button> CreateButton(int left, int top, int width, const char* text,
                                     uint16_t buttonFlags, uint16_t objectFlags,
                                     UserFunction userFunction, int value, const char* bitmapName) {
    return std::make_unique<Button>(left, top, width, text, buttonFlags, objectFlags, userFunction,
                                    value, bitmapName);
}

void Button::ReadBitmap(UI_STORAGE* storage) {
    // An image already loaded is kept, so a repeated call reads nothing.
    if (bitmapName.empty() || !bitmap.IsEmpty()) return;
    ::ReadImage(storage, "~UI_BITMAP", bitmapName.c_str(), ID_BITMAP_IMAGE, bitmap,
                (buttonFlags & BTF_KEEP_BITMAP) ? &bitmapBytes : nullptr);
}

void Button::SetText(const char* text) {
    text_ = text ? text : "";
    Redisplay();
}

uint8_t Button::HotKey() const { return Display::HotKeyOf(text_); }

int Button::NaturalHeight() const {
    const int content = std::max(Display::TextHeight(), bitmap.IsEmpty() ? 0 : bitmap.height);
    // The taller of text and bitmap counts, plus 8 pixels: text of 16 beside a bitmap of 32 needs
    // 40.
    return content + 2 * kBevel + 4;
}

void Button::Layout(const Region& client) { WindowObject::Layout(client); }

int Button::HandleEvent(const Event& event) {
    switch (event.type) {
        case EV_KEY:
            // Enter or Space held with Alt or Ctrl is reported as not used.
            if ((event.rawCode == RAW_ENTER || event.rawCode == RAW_SPACE) &&
                (event.shiftState & (SHIFT_ALT | SHIFT_CTRL)) == 0) {
                return SelectByKeyboard(event);
            }
            return CC_NOT_USED;
        case EV_MOUSE_DOUBLE:
            if (buttonFlags & BTF_DOUBLE_CLICK) {
                pressed_ = false;
                // The release that ends the double click is still to come; without this flag it
                // would also give CC_SELECT.
                swallowRelease_ = true;
                Redisplay();
                CallUserFunction(event, CC_DOUBLE_CLICK);
                return CC_DOUBLE_CLICK;
            }
            // Without BTF_DOUBLE_CLICK the second press is an ordinary one, so two quick clicks
            // choose the button twice.
            [[fallthrough]];
        case EV_MOUSE_PRESS:
            pressed_ = true;
            swallowRelease_ = false;
            Redisplay();
            return CC_NONE;
        case EV_MOUSE_MOVE: {
            const bool over = trueRegion.Contains(event.position);
            // Dragging off the button lifts it and dragging back presses it again; it is redrawn
            // only when that changes.
            if (!swallowRelease_ && over != pressed_) {
                pressed_ = over;
                Redisplay();
            }
            return CC_NONE;
        }
        case EV_MOUSE_RELEASE: {
            if (swallowRelease_) {
                swallowRelease_ = false;
                return CC_NONE;
            }
            pressed_ = false;
            Redisplay();
            // A release outside cancels the click: the button is already drawn raised, and no
            // handler is called.
            if (!trueRegion.Contains(event.position)) return CC_NONE;
            CallUserFunction(event, CC_SELECT);
            return CC_SELECT;
        }
        default:
            return WindowObject::HandleEvent(event);
    }
}

void Button::Draw(Display& display, const Region& clip) {
    uint16_t state = DrawState();
    if (pressed_) state |= PM_PRESSED;
    const Palette& palette = LookupPalette({ID_BUTTON, ID_WINDOW_OBJECT}, state);
    const Region r = trueRegion;
    display.FillRegion(r.Inset(kBevel), palette, &clip);
    display.DrawBevel(r, !pressed_, kBevel, &clip);
    // Image, text and focus outline are clipped to the area within the bevel, so long text cannot
    // paint over the edge.
    const Region inside = r.Inset(kBevel).Intersect(clip);
    const int shift = pressed_ ? 1 : 0;
    const int textWidth = Display::TextWidth(text_, true);
    // The gap counts only when there is both an image and a text, so an image alone is centred
    // exactly.
    const int imageWidth = bitmap.IsEmpty() ? 0 : bitmap.width + (text_.empty() ? 0 : kGap);
    int x = r.left + kBevel + 4;
    // Without automatic size the contents are centred even if no flag asks for it; right
    // justification, tested later, overrides both. For a button from 100 to 179 with text 40 wide,
    // x is 106 at the left, 120 centred and 133 at the right.
    if ((objectFlags & WOF_JUSTIFY_CENTER) || (buttonFlags & BTF_AUTO_SIZE) == 0) {
        x = r.left + (r.Width() - textWidth - imageWidth) / 2;
    }
    if (objectFlags & WOF_JUSTIFY_RIGHT) x = r.right - kBevel - 4 - textWidth - imageWidth;
    // Contents too wide for the button start at the left and lose their end: text 90 wide in that
    // button would start at 95, and is moved to 104.
    x = std::max(x, r.left + kBevel + 2);
    if (!bitmap.IsEmpty()) {
        display.DrawImage(x + shift, r.top + (r.Height() - bitmap.height) / 2 + shift, bitmap,
                          &inside);
    }
    const int y = r.top + (r.Height() - Display::TextHeight()) / 2 + shift;
    display.DrawText(x + imageWidth + shift, y, text_, palette.colorForeground, &inside, true);
    if (HasFocus()) display.DrawFocusOutline(r.Inset(kBevel + 1), &inside);
}

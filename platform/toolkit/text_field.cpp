/*
 * Keeps an editable text with a caret and breaks it into lines whenever they are needed, so no
 * table of lines is stored. Wrap decides the breaks for both users: Draw passes it the whole text,
 * FocusChanged the part before the caret. A key changes text_ and caret_ together in HandleEvent,
 * which then calls FocusChanged to move the device cursor and redraw.
 */
#include "platform/toolkit/text_field.h"

#include <algorithm>

#include "platform/toolkit/display.h"
#include "platform/toolkit/event_manager.h"

namespace {
constexpr int kFrame = 2;
// Added to kFrame this gives the text inset of a framed field, 2 + 3 = 5 on each side; without a
// frame the inset is 0.
constexpr int kMargin = 3;
}  // namespace

TextField::TextField(int left, int top, int width, int height, const char* text, int maxLength_,
                     uint16_t windowFlags_, uint16_t objectFlags_, UserFunction userFunction)
    : Window(ID_TEXT), maxLength(maxLength_) {
    objectFlags = objectFlags_;
    windowFlags = windowFlags_;
    SetUserFunction(userFunction);
    SetRegion(left, top, width, height);
    // Needs maxLength, which the initializer list has already set, to cut the text.
    TextField::SetText(text);
}

void TextField::SetText(const char* text) {
    text_ = text ? text : "";
    // A negative maxLength leaves the text uncut here, while HandleEvent counts it as no room for
    // typing.
    if (maxLength >= 0 && text_.size() > static_cast<size_t>(maxLength))
        text_.resize(static_cast<size_t>(maxLength));
    caret_ = text_.size();
    Redisplay();
}

// Goes past Window's rule, which asks for a selectable child, so a field without children can take
// the focus.
bool TextField::IsSelectable() const { return WindowObject::IsSelectable(); }

// Window's version clears PM_CURRENT; this one keeps the state bits as WindowObject gives them.
uint16_t TextField::DrawState() const { return WindowObject::DrawState(); }

// With 7 columns "one two three" becomes "one two" and "three": the blank may stand at index 7,
// just behind a full line, and is dropped. With 3 columns "abcdefgh" becomes "abc", "def" and
// "gh".
std::vector<std::string> TextField::Wrap(const std::string& text, int columns) {
    std::vector<std::string> lines;
    columns = std::max(columns, 1);
    size_t start = 0;
    // The test includes the end of the text, so "a\n" gives "a" and an empty line, and an empty
    // text gives one empty line. FocusChanged relies on this when it calls lines.back().
    while (start <= text.size()) {
        const size_t newline = text.find('\n', start);
        std::string paragraph =
            text.substr(start, newline == std::string::npos ? std::string::npos : newline - start);
        // Break at the last blank that fits, or inside a word longer than a line.
        while (static_cast<int>(paragraph.size()) > columns) {
            size_t cut = paragraph.rfind(' ', static_cast<size_t>(columns));
            // A cut at 0 would produce an empty line, so a leading blank is treated like having no
            // blank.
            if (cut == std::string::npos || cut == 0) {
                lines.push_back(paragraph.substr(0, static_cast<size_t>(columns)));
                paragraph.erase(0, static_cast<size_t>(columns));
            } else {
                lines.push_back(paragraph.substr(0, cut));
                paragraph.erase(0, cut + 1);
            }
        }
        lines.push_back(paragraph);
        if (newline == std::string::npos) break;
        start = newline + 1;
    }
    return lines;
}

void TextField::FocusChanged(bool focused) {
    EventManager* events = Events();
    if (events) events->SetDeviceMode(DEVICE_CURSOR, focused ? DEVICE_ON : DEVICE_OFF);
    if (focused && events) {
        // The caret stands after the text's last character.
        const bool framed = (objectFlags & WOF_NO_FRAME) == 0;
        const int inset = framed ? kFrame + kMargin : 0;
        const int columns = (trueRegion.Width() - 2 * inset) / Display::CharWidth();
        const auto lines = Wrap(text_.substr(0, caret_), columns);
        const int row = static_cast<int>(lines.size()) - 1;
        events->SetDevicePosition(DEVICE_CURSOR,
                                  trueRegion.left + inset +
                                      static_cast<int>(lines.back().size()) * Display::CharWidth(),
                                  trueRegion.top + inset + row * Display::TextHeight());
    }
    Redisplay();
}

int TextField::HandleEvent(const Event& event) {
    switch (event.type) {
        case EV_KEY: {
            // Left unused so that the window around it can still act on the key.
            if (objectFlags & WOF_VIEW_ONLY) return CC_NOT_USED;
            const bool plain = (event.shiftState & (SHIFT_ALT | SHIFT_CTRL)) == 0;
            const bool room = text_.size() < static_cast<size_t>(std::max(maxLength, 0));
            if (event.rawCode == RAW_BACKSPACE && plain) {
                if (caret_ > 0) text_.erase(--caret_, 1);
            } else if (event.rawCode == RAW_ENTER) {
                // In a full field the key is still consumed, and the line break counts as one
                // character.
                if (room) text_.insert(caret_++, 1, '\n');
            } else if (plain && event.character >= ' ' && event.character != 0x7F) {
                if (room) text_.insert(caret_++, 1, static_cast<char>(event.character));
            } else {
                return CC_NOT_USED;
            }
            FocusChanged(true);
            return CC_NONE;
        }
        case EV_MOUSE_PRESS:
        case EV_MOUSE_RELEASE:
        case EV_MOUSE_MOVE:
        case EV_MOUSE_DOUBLE:
            return CC_NONE;
        default:
            return Window::HandleEvent(event);
    }
}

void TextField::Draw(Display& display, const Region& clip) {
    const Palette& palette = PaletteOf({ID_TEXT, ID_TEXT_FORMAT});
    const Region r = trueRegion;
    const bool framed = (objectFlags & WOF_NO_FRAME) == 0;
    if (framed) {
        display.FillRegion(r.Inset(kFrame), palette, &clip);
        display.DrawBevel(r, false, kFrame, &clip);
    }
    const int inset = framed ? kFrame + kMargin : 0;
    // Lines that are too long or too many are clipped here and do not paint over the bevel.
    const Region inside = r.Inset(framed ? kFrame : 0).Intersect(clip);
    const int columns = (r.Width() - 2 * inset) / Display::CharWidth();
    int y = r.top + inset;
    for (const std::string& line : Wrap(text_, columns)) {
        int x = r.left + inset;
        const int width = Display::TextWidth(line);
        if (objectFlags & WOF_JUSTIFY_CENTER) x = r.left + (r.Width() - width) / 2;
        if (objectFlags & WOF_JUSTIFY_RIGHT) x = r.right - inset - width;
        display.DrawText(x, y, line, palette.colorForeground, &inside);
        y += Display::TextHeight();
    }
    for (const auto& c : children_) c->Draw(display, inside);
}

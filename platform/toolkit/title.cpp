/*
 * Draws a window's caption, reserves a strip for it and turns mouse drags into window moves.
 * Window::Layout calls Layout to place the bar and then AdjustClient to take the same height from
 * the area left for other children. A drag lasts from press to release, with dragging_ and grab_
 * holding its state between events.
 */
#include "platform/toolkit/title.h"

#include "platform/toolkit/display.h"
#include "platform/toolkit/window_manager.h"

Title::Title(const char* text) : WindowObject(ID_TITLE), text_(text ? text : "") {
    stringID = "NUMID_TITLE";
}

void Title::SetText(const char* text) {
    text_ = text ? text : "";
    Redisplay();
}

void Title::Layout(const Region& client) {
    // The bottom edge is inclusive: with top 100 the bar covers 100 to 119, and AdjustClient lets
    // the client area start at 120.
    trueRegion = {client.left, client.top, client.right, client.top + kHeight - 1};
}

void Title::AdjustClient(Region& client) const { client.top += kHeight; }

int Title::HandleEvent(const Event& event) {
    switch (event.type) {
        case EV_MOUSE_PRESS:
            dragging_ = true;
            grab_ = event.position;
            return CC_NONE;
        case EV_MOUSE_MOVE: {
            Window* window = RootWindow();
            WindowManager* manager = Manager();
            if (!dragging_ || window == nullptr || manager == nullptr) return CC_NONE;
            const Position before{window->trueRegion.left, window->trueRegion.top};
            manager->MoveWindow(window, event.position.column - grab_.column,
                                event.position.line - grab_.line);
            // The grab point follows the distance the window really moved. If the pointer goes 10
            // to the right but the window only 4, grab_ advances by 4 and the next move event
            // still asks for the other 6.
            grab_.column += window->trueRegion.left - before.column;
            grab_.line += window->trueRegion.top - before.line;
            return CC_NONE;
        }
        case EV_MOUSE_RELEASE:
        case EV_MOUSE_DOUBLE:
            dragging_ = false;
            return CC_NONE;
        default:
            return WindowObject::HandleEvent(event);
    }
}

uint16_t Title::DrawState() const { return IsActive() ? PM_ACTIVE : 0; }

void Title::Draw(Display& display, const Region& clip) {
    const Palette& palette = PaletteOf({ID_TITLE});
    display.FillRegion(trueRegion, palette, &clip);
    const Region inside = trueRegion.Inset(2).Intersect(clip);
    const int width = Display::TextWidth(text_);
    const int x = trueRegion.left + (trueRegion.Width() - width) / 2;
    const int y = trueRegion.top + (trueRegion.Height() - Display::TextHeight()) / 2;
    display.DrawText(x, y, text_, palette.colorForeground, &inside);
    // A line under the bar parts it from the window's inside.
    display.DrawLine(trueRegion.left, trueRegion.bottom, trueRegion.right, trueRegion.bottom,
                     LookupPalette({ID_SHADE_SHADOW}, 0).colorForeground, false, &clip);
}

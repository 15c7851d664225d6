/*
 * Builds, sizes and draws an icon and answers its input. The constructor reads the image by name,
 * Layout derives the region from image and title, and Draw and HandleEvent then work with the
 * resulting screen region, so Layout has to follow a change of either.
 */
#include "platform/toolkit/icon.h"

#include <algorithm>

#include "platform/toolkit/display.h"
#include "platform/toolkit/loader.h"

Icon::Icon(int left, int top, const char* imageName_, const char* title, uint16_t iconFlags_,
           uint16_t objectFlags_, UserFunction userFunction)
    : WindowObject(ID_ICON), iconFlags(iconFlags_), title_(title ? title : "") {
    objectFlags = objectFlags_;
    if (imageName_) imageName = imageName_;
    SetUserFunction(userFunction);
    // The size of 1 by 1 is provisional; Layout replaces it.
    SetRegion(left, top, 1, 1);
    ReadImage(DefaultStorage());
}

void Icon::ReadImage(UI_STORAGE* storage) {
    // An image that is already there is kept, so a second call reads nothing.
    if (imageName.empty() || !image.IsEmpty()) return;
    ::ReadImage(storage, "~UI_ICON", imageName.c_str(), ID_ICON_IMAGE, image);
}

void Icon::SetText(const char* text) {
    title_ = text ? text : "";
    Redisplay();
}

void Icon::Layout(const Region& client) {
    // As large as the image and the title beneath it.
    const int width = std::max(image.width, Display::TextWidth(title_));
    // The 2 is the free row under the image plus the label's margin above the text, as Draw places
    // them: 32 + 16 + 2 = 50.
    const int height = image.height + (title_.empty() ? 0 : Display::TextHeight() + 2);
    // Edges are inclusive, hence the - 1; an icon with neither image nor title still covers one
    // pixel.
    relative.right = relative.left + std::max(width, 1) - 1;
    relative.bottom = relative.top + std::max(height, 1) - 1;
    WindowObject::Layout(client);
}

int Icon::HandleEvent(const Event& event) {
    switch (event.type) {
        case EV_KEY:
            if (event.rawCode == RAW_ENTER) {
                return SelectByKeyboard(event);
            }
            return CC_NOT_USED;
        case EV_MOUSE_RELEASE:
            if (!trueRegion.Contains(event.position)) return CC_NONE;
            CallUserFunction(event, CC_SELECT);
            return CC_SELECT;
        case EV_MOUSE_PRESS:
        case EV_MOUSE_DOUBLE:
        case EV_MOUSE_MOVE:
            return CC_NONE;
        default:
            return WindowObject::HandleEvent(event);
    }
}

void Icon::Draw(Display& display, const Region& clip) {
    const Region r = trueRegion;
    const int imageLeft = r.left + (r.Width() - image.width) / 2;
    display.DrawImage(imageLeft, r.top, image, &clip);
    if (title_.empty()) return;
    const Palette& palette = PaletteOf({ID_ICON});
    const int width = Display::TextWidth(title_);
    // Text 40 wide in a region 80 wide runs from 20 to 59 and its label from 19 to 60, a margin of
    // one pixel at each side.
    const Region label{r.left + (r.Width() - width) / 2 - 1, r.top + image.height + 1,
                       r.left + (r.Width() + width) / 2, r.bottom};
    display.FillRegion(label, palette, &clip);
    display.DrawText(label.left + 1, label.top + 1, title_, palette.colorForeground, &clip);
}

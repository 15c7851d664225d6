#include "platform/toolkit/border.h"

#include "platform/toolkit/display.h"
#include "platform/toolkit/window.h"

Border::Border(uint16_t borderFlags_) : WindowObject(ID_BORDER), borderFlags(borderFlags_) {
    stringID = "NUMID_BORDER";
}

void Border::Layout(const Region& client) { trueRegion = client; }

void Border::AdjustClient(Region& client) const { client = client.Inset(kWidth); }

uint16_t Border::DrawState() const {
    // The border shows whether its window is in front.
    return IsActive() ? PM_ACTIVE : 0;
}

void Border::Draw(Display& display, const Region& clip) {
    const Region r = trueRegion;
    const Palette& palette = PaletteOf({ID_BORDER});
    // The ring between the outer edge and the client area, in the border's palette.
    const Region inner = r.Inset(kWidth);
    display.FillRegion({r.left, r.top, r.right, inner.top - 1}, palette, &clip);
    display.FillRegion({r.left, inner.bottom + 1, r.right, r.bottom}, palette, &clip);
    display.FillRegion({r.left, inner.top, inner.left - 1, inner.bottom}, palette, &clip);
    display.FillRegion({inner.right + 1, inner.top, r.right, inner.bottom}, palette, &clip);
    display.DrawBevel(r, true, 1, &clip);
    display.DrawBevel(inner.Inset(-1), false, 1, &clip);
}

/*
 * Keeps a label's text, takes its region's size from that text at construction, and draws it
 * centred vertically and justified by the object flags.
 */
#include "platform/toolkit/prompt.h"

#include "platform/toolkit/display.h"

Prompt::Prompt(int left, int top, const char* text, uint16_t objectFlags_)
    : WindowObject(ID_PROMPT), text_(text ? text : "") {
    objectFlags = objectFlags_;
    // One cell high at the given place, as wide as the text.
    SetRegion(left, top, 1, 1);
    // Edges are inclusive, hence the minus one: a text 40 pixels wide starting at 8 ends at 47.
    relative.right = relative.left + Display::TextWidth(text_, true) - 1;
    relative.bottom = relative.top + DisplayUnits::Current().cellHeight - 1;
}

void Prompt::SetText(const char* text) {
    text_ = text ? text : "";
    Redisplay();
}

uint8_t Prompt::HotKey() const { return Display::HotKeyOf(text_); }

void Prompt::Draw(Display& display, const Region& clip) {
    const Palette& palette = PaletteOf({ID_PROMPT});
    // Cut to the prompt's own region too, so a longer text set later does not run over its
    // neighbours.
    const Region area = trueRegion.Intersect(clip);
    const int y = trueRegion.top + (trueRegion.Height() - Display::TextHeight()) / 2;
    int x = trueRegion.left;
    const int width = Display::TextWidth(text_, true);
    if (objectFlags & WOF_JUSTIFY_CENTER) x += (trueRegion.Width() - width) / 2;
    if (objectFlags & WOF_JUSTIFY_RIGHT) x += trueRegion.Width() - width;
    display.DrawText(x, y, text_, palette.colorForeground, &area, true);
}

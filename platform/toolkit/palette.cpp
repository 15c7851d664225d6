/*
 * Answers colour lookups from one mutable global map, which starts as a copy of a constant table
 * and can be put back to it. A lookup walks the caller's ids in order and, for each id, the map
 * from the top, so the order of the rows is part of the data. The result is a reference, usually
 * into the live map, so a later change of that entry shows through it.
 */
#include "platform/toolkit/palette.h"

#include <array>

namespace {

constexpr Palette P(uint8_t foreground, uint8_t background, uint8_t pattern = PTN_SOLID) {
    Palette p;
    p.fillPattern = pattern;
    p.colorForeground = foreground;
    p.colorBackground = background;
    return p;
}

// The map in its fixed order, with the colours of scheme 1.
constexpr std::array<PaletteMapEntry, PALETTE_MAP_ENTRIES + 1> kDefaultMap = {{
    {ID_WINDOW_OBJECT, 4, P(15, 1)},
    {ID_WINDOW_OBJECT, 0, P(0, 15)},
    {ID_BUTTON, 36, P(15, 1)},
    {ID_BUTTON, 4, P(15, 1)},
    {ID_BUTTON, 33, P(0, 7)},
    {ID_BUTTON, 0, P(0, 7)},
    {ID_FIELD_AREA, 36, P(0, 15)},
    {ID_FIELD_AREA, 4, P(0, 15)},
    {ID_FIELD_AREA, 48, P(7, 15)},
    {ID_FIELD_AREA, 16, P(7, 15)},
    {ID_FIELD_AREA, 33, P(0, 15)},
    {ID_FIELD_AREA, 0, P(0, 15)},
    {ID_WINDOW, 16, P(7, 15)},
    {ID_WINDOW, 0, P(14, 15, PTN_CHECKERBOARD)},
    {1001, 16, P(7, 15)},
    {1001, 8, P(0, 12)},
    {1001, 0, P(0, 15)},
    {ID_TEXT_FORMAT, 16, P(7, 15)},
    {ID_TEXT_FORMAT, 0, P(0, 15)},
    {ID_TEXT, 0, P(0, 15)},
    {ID_SCROLL_BAR, 0, P(7, 7)},
    {ID_SCROLL_PART, 0, P(0, 7)},
    {ID_LIST_AREA, 0, P(0, 15)},
    {ID_PROMPT, 48, P(0, 0)},
    {ID_PROMPT, 0, P(0, 0)},
    {ID_BORDER, 1, P(0, 4)},
    {ID_BORDER, 64, P(0, 15)},
    {ID_BORDER, 0, P(0, 15)},
    {ID_TITLE, 1, P(15, 1)},
    {ID_TITLE, 0, P(0, 15)},
    {8, 9, P(14, 7)},
    {8, 1, P(0, 7)},
    {8, 0, P(0, 7)},
    {1006, 1, P(0, 7)},
    {1006, 0, P(0, 7)},
    {7, 9, P(14, 7)},
    {7, 1, P(0, 7)},
    {7, 0, P(0, 7)},
    {ID_SHADE_OUTLINE, 0, P(0, 0)},
    {ID_SHADE_LIGHT, 0, P(15, 15)},
    {ID_SHADE_FACE, 0, P(7, 7)},
    {ID_SHADE_SHADOW, 0, P(8, 8)},
    {ID_SHADE_DEEP, 0, P(0, 0)},
    {ID_END_OF_MAP, 0, P(0, 0)},
}};

// Has static storage, so LookupPalette can return a reference to it.
constexpr Palette kFallback = P(0, 15);

}  // namespace

Palette background_palette = P(0, 7);
Palette xor_palette = P(15, 0);
std::array<PaletteMapEntry, PALETTE_MAP_ENTRIES + 1> palette_map = kDefaultMap;

const Palette& LookupPalette(const uint16_t* ids, int count, uint16_t state) {
    // The ids form the outer loop: a row for an earlier id with no state bits wins over a closer
    // state match for a later id.
    for (int i = 0; i < count; ++i) {
        for (const PaletteMapEntry& entry : palette_map) {
            if (entry.objectID == ID_END_OF_MAP) break;
            // Bits in the state that the row does not ask for are ignored. In state 4, the button
            // row with 36 (32 + 4) fails for want of 32 and the row with 4 matches. Rows asking
            // for more must therefore stand above those asking for less.
            if (entry.objectID == ids[i] && (entry.logicalPalette & ~state) == 0) {
                return entry.palette;
            }
        }
    }
    for (const PaletteMapEntry& entry : palette_map) {
        if (entry.objectID == ID_END_OF_MAP) break;
        // Tests for exactly 0, since the row for the same id with bit 4 stands earlier in the map.
        if (entry.objectID == ID_WINDOW_OBJECT && entry.logicalPalette == 0) return entry.palette;
    }
    return kFallback;
}

const Palette& LookupPalette(std::initializer_list<uint16_t> ids, uint16_t state) {
    return LookupPalette(ids.begin(), static_cast<int>(ids.size()), state);
}

void ResetPalettes() {
    palette_map = kDefaultMap;
    // These two repeat the initial values above; change both places together.
    background_palette = P(0, 7);
    xor_palette = P(15, 0);
}

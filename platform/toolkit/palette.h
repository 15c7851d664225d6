// The toolkit's palettes: the screen background, the xor outline palette and the palette map
// from which every object takes its colours (43 entries and an end entry with id FFFFh).
// Program-wide toolkit data; apply_color_scheme writes the colours, the objects read them.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "platform/toolkit/codes.h"

// Fill patterns.
constexpr uint8_t PTN_SOLID = 1;         // filled with the background colour
constexpr uint8_t PTN_CHECKERBOARD = 9;  // AAh / 55h rows in foreground and background

struct Palette {
    uint8_t fillPattern = PTN_SOLID;
    uint8_t colorForeground = 0;  // VGA colour index 0..15
    uint8_t colorBackground = 15;
    // Values for text and monochrome displays; kept for the stored format, not drawn here.
    uint8_t textCharacter = ' ';
    uint8_t textAttribute = 0x70;
    uint8_t monoForeground = 0;
    uint8_t monoBackground = 15;
};

struct PaletteMapEntry {
    uint16_t objectID;        // ID_* of codes.h; ID_END_OF_MAP ends the map
    uint16_t logicalPalette;  // PM_ bits that must all be present; 0 matches any state
    Palette palette;
};

constexpr int PALETTE_MAP_ENTRIES = 43;

extern Palette background_palette;
extern Palette xor_palette;
extern std::array<PaletteMapEntry, PALETTE_MAP_ENTRIES + 1> palette_map;

// The palette for an object whose palette ids are `ids` (its own first, ending with the most
// general) in the state `state`: for each id in turn, the first map entry with that id whose
// logical-palette bits are all in `state`. When no entry matches any id, the map's entry for
// ID_WINDOW_OBJECT in state 0, or a built-in black-on-white palette when the map has none.
const Palette& LookupPalette(std::initializer_list<uint16_t> ids, uint16_t state);
const Palette& LookupPalette(const uint16_t* ids, int count, uint16_t state);

// The map, background and xor palette as the toolkit starts (scheme 1's colours).
void ResetPalettes();

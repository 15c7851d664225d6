// The six colour schemes and how one is written into the toolkit's palettes: the screen
// background, the xor palette and the colours and patterns of the 43 palette-map entries.
#pragma once

#include <cstdint>

constexpr int COLOR_SCHEME_COUNT = 6;
constexpr int16_t DEFAULT_COLOR_SCHEME = 5;

// One scheme: the screen background's fill pattern and colour, and for each palette-map entry
// (in map order) two decimal digits in each of the three columns.
struct ColorScheme {
    int16_t number;
    uint8_t desktop_pattern;
    uint8_t desktop_color;
    const char* foreground;    // 86 digits
    const char* background;    // 86 digits
    const char* fill_pattern;  // 86 digits
};

extern const ColorScheme color_schemes[COLOR_SCHEME_COUNT];

// Writes scheme `scheme` (1 to 6; any other number applies scheme 5, the default) into
// background_palette, xor_palette and palette_map. Draws nothing: a caller with windows open
// sends EV_REDISPLAY afterwards.
void apply_color_scheme(int16_t scheme);

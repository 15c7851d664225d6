/*
 * Checks what apply_color_scheme writes to three global palettes: palette_map, background_palette
 * and xor_palette. Single entries are compared with a table, while whole maps are copied by
 * map_after and compared between schemes. The palettes keep their values from one test to the
 * next, so each test applies a scheme before it reads them. Schemes run from 1 to 6, and other
 * numbers give the result of 5.
 */
#include "common/color_scheme.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <tuple>

#include "platform/toolkit/palette.h"

namespace {

using Colors = std::tuple<int, int, int>;  // foreground, background, fill pattern

Colors entry_colors(int entry) {
    const Palette& p = palette_map[entry].palette;
    return {p.colorForeground, p.colorBackground, p.fillPattern};
}

// Returns a copy, because the next apply_color_scheme overwrites the global map and two schemes
// could not be compared otherwise.
std::array<Colors, PALETTE_MAP_ENTRIES> map_after(int scheme) {
    apply_color_scheme(static_cast<int16_t>(scheme));
    std::array<Colors, PALETTE_MAP_ENTRIES> colors;
    for (int i = 0; i < PALETTE_MAP_ENTRIES; ++i) colors[i] = entry_colors(i);
    return colors;
}

struct EntryCase {
    int scheme;
    int entry;
    Colors expected;
};

// Lets a failed check name its scheme and entry instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const EntryCase& c) {
    return os << "scheme " << c.scheme << " entry " << c.entry;
}

class SchemeEntries : public testing::TestWithParam<EntryCase> {};

TEST_P(SchemeEntries, WriteTheTableValues) {
    const EntryCase& c = GetParam();
    apply_color_scheme(static_cast<int16_t>(c.scheme));
    EXPECT_EQ(entry_colors(c.entry), c.expected) << c;
}

// The entries that differ between schemes, and a few that do not.
INSTANTIATE_TEST_SUITE_P(
    Table, SchemeEntries,
    testing::Values(
        EntryCase{1, 0, {15, 1, 1}}, EntryCase{4, 0, {15, 3, 1}}, EntryCase{5, 0, {15, 4, 1}},
        EntryCase{6, 0, {15, 8, 1}}, EntryCase{6, 2, {15, 8, 1}}, EntryCase{4, 3, {15, 3, 1}},
        EntryCase{1, 12, {7, 15, 1}}, EntryCase{4, 12, {2, 15, 1}}, EntryCase{1, 13, {14, 15, 9}},
        EntryCase{2, 13, {15, 15, 9}}, EntryCase{3, 13, {7, 15, 9}}, EntryCase{4, 13, {2, 15, 9}},
        EntryCase{5, 20, {7, 7, 1}}, EntryCase{6, 20, {7, 8, 1}}, EntryCase{1, 25, {0, 4, 1}},
        EntryCase{2, 25, {0, 7, 1}}, EntryCase{6, 25, {4, 6, 9}}, EntryCase{1, 26, {0, 15, 1}},
        EntryCase{3, 27, {0, 7, 1}}, EntryCase{6, 27, {0, 15, 1}}, EntryCase{4, 28, {15, 9, 1}},
        EntryCase{5, 28, {15, 4, 1}}, EntryCase{1, 29, {0, 15, 1}}, EntryCase{6, 29, {0, 8, 1}},
        EntryCase{3, 15, {0, 12, 1}}, EntryCase{2, 30, {14, 7, 1}}, EntryCase{5, 39, {15, 15, 1}},
        EntryCase{6, 41, {8, 8, 1}}, EntryCase{1, 42, {0, 0, 1}}));

TEST(ColorScheme, SchemesOneAndTwoDifferOnlyWhereTheTableSays) {
    const auto one = map_after(1);
    const auto two = map_after(2);
    std::set<int> differing;
    for (int i = 0; i < PALETTE_MAP_ENTRIES; ++i) {
        if (one[i] != two[i]) differing.insert(i);
    }
    // Entry 13 is {14, 15, 9} in scheme 1 and {15, 15, 9} in scheme 2, so its foreground alone
    // puts it in this set.
    EXPECT_EQ(differing, (std::set<int>{13, 25, 26, 27, 29}));
    EXPECT_EQ(std::get<0>(one[13]), 14);
    EXPECT_EQ(std::get<0>(two[13]), 15);
}

TEST(ColorScheme, OnlySchemeSixGivesTheBorderACheckerboard) {
    for (int scheme = 1; scheme <= 6; ++scheme) {
        apply_color_scheme(static_cast<int16_t>(scheme));
        // Compares two truth values, so it fails both when scheme 6 lacks the pattern and when
        // another scheme has it.
        EXPECT_EQ(palette_map[25].palette.fillPattern == PTN_CHECKERBOARD, scheme == 6) << scheme;
    }
}

TEST(ColorScheme, OnlyElevenEntriesDifferBetweenSchemes) {
    // One set for each entry collects the distinct colours seen over the six schemes. A size of 1
    // means that the entry never changes; entry 0 collects at least {15, 1, 1}, {15, 3, 1}, {15,
    // 4, 1} and {15, 8, 1}.
    std::array<std::set<Colors>, PALETTE_MAP_ENTRIES> seen;
    for (int scheme = 1; scheme <= 6; ++scheme) {
        const auto colors = map_after(scheme);
        for (int i = 0; i < PALETTE_MAP_ENTRIES; ++i) seen[i].insert(colors[i]);
    }
    std::set<int> varying;
    for (int i = 0; i < PALETTE_MAP_ENTRIES; ++i) {
        if (seen[i].size() > 1) varying.insert(i);
    }
    EXPECT_EQ(varying, (std::set<int>{0, 2, 3, 12, 13, 20, 25, 26, 27, 28, 29}));
}

TEST(ColorScheme, EverySchemeRewritesTheWholeMap) {
    // Scheme 3 is applied, then 6, then 3 again. An entry that scheme 3 failed to write would
    // still hold the value of scheme 6 in the second copy.
    const auto three = map_after(3);
    apply_color_scheme(6);
    EXPECT_EQ(map_after(3), three);  // nothing of scheme 6 is left
    // The ids and states of the map are the toolkit's and stay.
    EXPECT_EQ(palette_map[PALETTE_MAP_ENTRIES].objectID, ID_END_OF_MAP);
}

struct DesktopCase {
    int scheme;
    int pattern;
    int color;
};

TEST(ColorScheme, BackgroundAndXorPalettes) {
    // The numbers 0, 7 and -1 expect pattern 9 and colour 8, the same as scheme 5.
    const DesktopCase cases[] = {{1, 1, 7}, {2, 1, 7}, {3, 9, 9}, {4, 1, 3}, {5, 9, 8},
                                 {6, 9, 6}, {0, 9, 8}, {7, 9, 8}, {-1, 9, 8}};
    for (const DesktopCase& c : cases) {
        // Starts from values the scheme must replace: 12 has to become 0, and the cleared xor
        // foreground has to become 15. Without this, values left by the previous case could pass.
        background_palette.colorForeground = 12;
        xor_palette = Palette{};
        apply_color_scheme(static_cast<int16_t>(c.scheme));
        EXPECT_EQ(background_palette.fillPattern, c.pattern) << "scheme " << c.scheme;
        EXPECT_EQ(background_palette.colorBackground, c.color) << "scheme " << c.scheme;
        EXPECT_EQ(background_palette.colorForeground, 0) << "scheme " << c.scheme;
        EXPECT_EQ(xor_palette.colorForeground, 15) << "scheme " << c.scheme;
        EXPECT_EQ(xor_palette.colorBackground, 0) << "scheme " << c.scheme;
    }
}

TEST(ColorScheme, NumbersOutsideTheRangeApplySchemeFive) {
    const auto five = map_after(5);
    EXPECT_EQ(map_after(0), five);
    EXPECT_EQ(map_after(7), five);
    EXPECT_EQ(map_after(-3), five);
}

}  // namespace

// The palette lookup: first entry in map order with the object's own id whose state bits are
// all present, then the more general ids, the end entry stopping the search.
#include "platform/toolkit/palette.h"

#include <gtest/gtest.h>

namespace {

class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override { ResetPalettes(); }
    void TearDown() override { ResetPalettes(); }
    // The index of the entry LookupPalette chose.
    static int EntryOf(const Palette& p) {
        for (int i = 0; i < PALETTE_MAP_ENTRIES; ++i) {
            if (&palette_map[static_cast<size_t>(i)].palette == &p) return i;
        }
        return -1;
    }
};

struct LookupCase {
    std::vector<uint16_t> ids;
    uint16_t state;
    int entry;
};

TEST_F(PaletteTest, FirstMatchingEntryInMapOrder) {
    const LookupCase cases[] = {
        {{ID_BUTTON, ID_WINDOW_OBJECT}, 0, 5},
        {{ID_BUTTON, ID_WINDOW_OBJECT}, PM_ACTIVE, 5},
        {{ID_BUTTON, ID_WINDOW_OBJECT}, PM_ACTIVE | PM_CURRENT, 3},
        {{ID_BUTTON, ID_WINDOW_OBJECT}, PM_ACTIVE | PM_CURRENT | PM_PRESSED, 2},
        {{ID_BUTTON, ID_WINDOW_OBJECT}, PM_ACTIVE | PM_PRESSED, 4},
        {{ID_FIELD_AREA, ID_WINDOW_OBJECT}, PM_NON_SELECTABLE, 9},
        {{ID_FIELD_AREA, ID_WINDOW_OBJECT}, PM_NON_SELECTABLE | PM_PRESSED, 8},
        {{ID_WINDOW, ID_WINDOW_OBJECT}, 0, 13},
        {{ID_WINDOW, ID_WINDOW_OBJECT}, PM_NON_SELECTABLE, 12},
        {{ID_BORDER, ID_WINDOW_OBJECT}, PM_ACTIVE, 25},
        {{ID_BORDER, ID_WINDOW_OBJECT}, 0, 27},
        {{ID_TITLE, ID_WINDOW_OBJECT}, PM_ACTIVE, 28},
        {{ID_TITLE, ID_WINDOW_OBJECT}, 0, 29},
        // An id of its own without an entry falls to the more general ones.
        {{ID_STRING, ID_FIELD_AREA, ID_WINDOW_OBJECT}, PM_CURRENT, 7},
        {{ID_ICON, ID_WINDOW_OBJECT}, PM_CURRENT, 0},
        {{ID_ICON, ID_WINDOW_OBJECT}, 0, 1},
        {{ID_SHADE_SHADOW}, 0, 41},
    };
    for (const LookupCase& c : cases) {
        const Palette& p = LookupPalette(c.ids.data(), static_cast<int>(c.ids.size()), c.state);
        EXPECT_EQ(EntryOf(p), c.entry) << "first id " << c.ids[0] << " state " << c.state;
    }
}

TEST_F(PaletteTest, TheOrderOfTheMapDecides) {
    // Swap entries 2 and 3 (button, 36 and 4): a pressed focused button now takes entry 2's
    // place in the order, which holds the former entry 3.
    std::swap(palette_map[2], palette_map[3]);
    palette_map[2].palette.colorBackground = 12;
    const Palette& p = LookupPalette({ID_BUTTON}, PM_CURRENT | PM_PRESSED);
    EXPECT_EQ(EntryOf(p), 2);
    EXPECT_EQ(p.colorBackground, 12);
}

TEST_F(PaletteTest, TheEndEntryStopsTheSearch) {
    // An end entry moved up hides everything behind it, entry 1 (any object) included.
    palette_map[1].objectID = ID_END_OF_MAP;
    const Palette& p = LookupPalette({ID_TITLE}, PM_ACTIVE);
    EXPECT_EQ(EntryOf(p), -1);  // the built-in black on white
    EXPECT_EQ(p.colorForeground, 0);
    EXPECT_EQ(p.colorBackground, 15);
}

TEST_F(PaletteTest, AnObjectWithNoEntryAtAllFallsToAnyObject) {
    const Palette& p = LookupPalette({4242}, PM_CURRENT);
    EXPECT_EQ(EntryOf(p), 1);
}

}  // namespace

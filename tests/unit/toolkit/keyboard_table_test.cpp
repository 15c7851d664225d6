// The PC keyboard table: raw codes and characters of keys with the shift states, the keys by
// name the scripts use, and typing every printable character.
#include "platform/toolkit/keyboard_table.h"

#include <gtest/gtest.h>

#include <string>

#include "base/ascii_case.h"
#include "platform/toolkit/codes.h"

namespace {

// Checks the keyboard table in both directions. Keys are looked up by name, which gives a scan
// code and an extended flag, and TranslateKey turns these and the shift state into a raw code and
// a character, or into nothing. Other tests go back from a raw code to the Alt key, or from a
// character to the key and shift state that type it. The lookups return optional results, so most
// tests assert that one is present before they use it.
struct KeyCase {
    const char* key;
    uint16_t shift;
    uint16_t raw;
    uint8_t character;
};

// Lets the test framework print a case as its key and shift state instead of as raw bytes. It has
// to stay in the namespace of KeyCase to be found.
std::ostream& operator<<(std::ostream& os, const KeyCase& c) {
    return os << c.key << " shift 0x" << std::hex << c.shift;
}

class KeyTableTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyTableTest, GivesTheBiosCode) {
    const KeyCase& c = GetParam();
    const auto name = KeyByName(c.key);
    // Stops here on an unknown name, since the next line dereferences the result.
    ASSERT_TRUE(name);
    const auto key = TranslateKey(name->scanCode, name->extended, c.shift);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->rawCode, c.raw) << std::hex << key->rawCode;
    EXPECT_EQ(key->character, c.character);
}

// In these cases the low byte of the raw code equals the character, and the high byte tells the
// key: plain a is 0x1E61, with Shift 0x1E41. The high byte is not fixed per key, as F1 shows with
// 0x3B, 0x54, 0x5E and 0x68. Caps Lock changes a but leaves 1 alone.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTableTest,
    ::testing::Values(
        // The codes the programs test.
        KeyCase{"f4", SHIFT_ALT, RAW_ALT_F4, 0}, KeyCase{"c", SHIFT_CTRL, RAW_CTRL_C, 0x03},
        KeyCase{"s", SHIFT_CTRL, RAW_CTRL_S, 0x13}, KeyCase{"s", SHIFT_ALT, RAW_ALT_S, 0},
        // Letters, Shift, Caps Lock and both together.
        KeyCase{"a", 0, 0x1E61, 'a'}, KeyCase{"a", SHIFT_LEFT, 0x1E41, 'A'},
        KeyCase{"a", SHIFT_RIGHT, 0x1E41, 'A'}, KeyCase{"a", SHIFT_CAPS_LOCK, 0x1E41, 'A'},
        KeyCase{"a", SHIFT_CAPS_LOCK | SHIFT_LEFT, 0x1E61, 'a'},
        KeyCase{"1", SHIFT_CAPS_LOCK, 0x0231, '1'}, KeyCase{"1", SHIFT_LEFT, 0x0221, '!'},
        KeyCase{"slash", SHIFT_LEFT, 0x353F, '?'}, KeyCase{"backslash", 0, 0x2B5C, '\\'},
        // Keys of the dialogs.
        KeyCase{"tab", 0, RAW_TAB, 0x09}, KeyCase{"tab", SHIFT_LEFT, RAW_SHIFT_TAB, 0},
        KeyCase{"enter", 0, RAW_ENTER, 0x0D}, KeyCase{"kpenter", 0, RAW_ENTER, 0x0D},
        KeyCase{"space", 0, RAW_SPACE, ' '}, KeyCase{"esc", 0, RAW_ESCAPE, 0x1B},
        KeyCase{"backspace", 0, RAW_BACKSPACE, 0x08}, KeyCase{"up", 0, RAW_UP, 0},
        KeyCase{"down", SHIFT_LEFT, RAW_DOWN, 0}, KeyCase{"pageup", 0, RAW_PAGE_UP, 0},
        KeyCase{"home", SHIFT_CTRL, 0x7700, 0}, KeyCase{"delete", 0, RAW_DELETE, 0},
        KeyCase{"right", SHIFT_ALT, 0x9D00, 0},
        // The keypad: cursor keys, digits with Num Lock or Shift, never both.
        KeyCase{"kp8", 0, 0x4800, 0}, KeyCase{"kp8", SHIFT_NUM_LOCK, 0x4838, '8'},
        KeyCase{"kp8", SHIFT_NUM_LOCK | SHIFT_LEFT, 0x4800, 0}, KeyCase{"kp*", 0, 0x372A, '*'},
        KeyCase{"kp/", 0, 0x352F, '/'},
        // Function keys in their four forms.
        KeyCase{"f1", 0, 0x3B00, 0}, KeyCase{"f1", SHIFT_LEFT, 0x5400, 0},
        KeyCase{"f1", SHIFT_CTRL, 0x5E00, 0}, KeyCase{"f1", SHIFT_ALT, 0x6800, 0},
        KeyCase{"f10", 0, 0x4400, 0}, KeyCase{"f11", 0, 0x8500, 0},
        KeyCase{"f12", SHIFT_ALT, 0x8C00, 0},
        // Alt with digits and letters; Ctrl with the keys that have a control code.
        KeyCase{"1", SHIFT_ALT, 0x7800, 0}, KeyCase{"z", SHIFT_ALT, 0x2C00, 0},
        KeyCase{"2", SHIFT_CTRL, 0x0300, 0}, KeyCase{"leftbracket", SHIFT_CTRL, 0x1A1B, 0x1B},
        KeyCase{"enter", SHIFT_CTRL, 0x1C0A, 0x0A}));

TEST(KeyTable, KeysWithoutACodeGiveNone) {
    const char* names[] = {"leftshift", "rightshift", "leftctrl", "rightctrl",  "leftalt",
                           "rightalt",  "capslock",   "numlock",  "scrolllock", "pause"};
    for (const char* name : names) {
        const auto key = KeyByName(name);
        // The name must be known, so that the missing code below comes from the translation and
        // not from a failed lookup.
        ASSERT_TRUE(key) << name;
        EXPECT_FALSE(TranslateKey(key->scanCode, key->extended, 0)) << name;
    }
    // Ctrl with a digit the BIOS gives no code for.
    const auto one = KeyByName("1");
    // Compare Ctrl with 2, which has the code 0x0300 in the table above.
    EXPECT_FALSE(TranslateKey(one->scanCode, false, SHIFT_CTRL));
    EXPECT_FALSE(TranslateKey(0x7F, false, 0));  // no such key
}

TEST(KeyTable, CtrlBreakIsCtrlWithPauseOrScrollLock) {
    const auto pause = KeyByName("pause");
    const auto scroll = KeyByName("scrolllock");
    EXPECT_TRUE(IsCtrlBreak(pause->scanCode, pause->extended, SHIFT_CTRL));
    EXPECT_TRUE(IsCtrlBreak(scroll->scanCode, scroll->extended, SHIFT_CTRL));
    EXPECT_FALSE(IsCtrlBreak(pause->scanCode, pause->extended, 0));
    const auto c = KeyByName("c");
    // Ctrl+C has a code of its own and must not be taken for a break.
    EXPECT_FALSE(IsCtrlBreak(c->scanCode, c->extended, SHIFT_CTRL));
}

TEST(KeyTable, AltCombinationsNameTheirKey) {
    struct AltCase {
        uint16_t raw;
        uint8_t key;
    };
    // The digits run from 0x7800 for 1 to 0x8000 for 9, with 0 following at 0x8100, so 0x8200 is
    // just past the end. 0x1F73 is a plain s: its low byte holds a character, so it is no Alt
    // combination. 0x9D00 is Alt with the right arrow, which has no letter or digit to name.
    const AltCase cases[] = {
        {RAW_ALT_S, 'S'}, {0x1E00, 'A'}, {0x3200, 'M'}, {0x7800, '1'}, {0x8000, '9'}, {0x8100, '0'},
        {RAW_ALT_F4, 0},  {0x1F73, 0},   {0x9D00, 0},   {0x8200, 0},   {0x0000, 0},
    };
    for (const AltCase& c : cases) {
        EXPECT_EQ(AltKeyCharacter(c.raw), c.key) << std::hex << c.raw;
    }
    // Every Alt+letter and Alt+digit the table gives comes back as its key.
    for (char k : std::string("abcdefghijklmnopqrstuvwxyz1234567890")) {
        const auto name = KeyByName(std::string(1, k));
        const auto key = TranslateKey(name->scanCode, false, SHIFT_ALT);
        ASSERT_TRUE(key) << k;
        // The answer is the capital letter, so q comes back as Q; digits pass through ascii_upper
        // unchanged.
        EXPECT_EQ(AltKeyCharacter(key->rawCode), base::ascii_upper(k)) << k;
    }
}

TEST(KeyTable, NamesIgnoreCaseAndHaveAliases) {
    for (const char* name : {"Enter", "RETURN", "esc", "Escape", "PgUp", "pageup", "del"}) {
        EXPECT_TRUE(KeyByName(name)) << name;
    }
    EXPECT_FALSE(KeyByName("hyper"));
    // An empty name is simply unknown, like any other name that is not in the table.
    EXPECT_FALSE(KeyByName(""));
}

TEST(KeyTable, EveryPrintableCharacterCanBeTyped) {
    for (int c = 0x20; c < 0x7F; ++c) {
        // KeyForCharacter has to overwrite this. Starting from all bits set, a forgotten
        // assignment would reach TranslateKey as every shift state at once and not pass as a plain
        // key.
        uint16_t shift = 0xFFFF;
        const auto key = KeyForCharacter(static_cast<char>(c), shift);
        ASSERT_TRUE(key) << "character " << c;
        // Types the character with the key and shift state just found; a question mark, for
        // example, has to come back from the slash key with a Shift bit set.
        const auto typed = TranslateKey(key->scanCode, key->extended, shift);
        ASSERT_TRUE(typed) << "character " << c;
        EXPECT_EQ(typed->character, c) << "character " << c;
    }
}

}  // namespace

/*
 * Translates between scan codes, BIOS raw codes, key names and characters, with one constant table
 * as the common source. A key press selects a row by scan code and extended flag, then a column by
 * the shift state. The reverse lookups search the same rows by name or character and give a scan
 * code, which can be fed back through TranslateKey. Nothing here keeps state: the shift bits come
 * from the caller each time.
 */
#include "platform/toolkit/keyboard_table.h"

#include <array>
#include <string>

#include "base/ascii_case.h"
#include "platform/toolkit/codes.h"

namespace {

// One key: its raw codes alone, with Shift, with Ctrl and with Alt (0: the BIOS gives none).
// `keypad` keys give their Shift column (the digit) when Num Lock and Shift differ;
// `letter` keys take Caps Lock like Shift.
struct KeyRow {
    // Not unique by itself: 47h is both kp7 and home, which `extended` tells apart.
    uint8_t scanCode;
    bool extended;
    // The low byte is the character and the high byte the key's code, as 1E61h for a. The high
    // byte need not equal scanCode: Shift with f1 (3Bh) gives 5400h.
    uint16_t normal, shift, ctrl, alt;
    bool keypad;
    bool letter;
    // In lower case, because KeyByName lowers the name it looks for before comparing.
    const char* name;
};

// A letter key: Shift and Caps Lock both act on it.
constexpr KeyRow L(uint8_t scan, uint16_t normal, uint16_t shift, uint16_t ctrl, uint16_t alt,
                   const char* name) {
    return {scan, false, normal, shift, ctrl, alt, false, true, name};
}
// A key that neither Caps Lock nor Num Lock affects.
constexpr KeyRow K(uint8_t scan, uint16_t normal, uint16_t shift, uint16_t ctrl, uint16_t alt,
                   const char* name) {
    return {scan, false, normal, shift, ctrl, alt, false, false, name};
}
// A keypad key whose Shift column holds the digit or the period.
constexpr KeyRow N(uint8_t scan, uint16_t normal, uint16_t shift, uint16_t ctrl, uint16_t alt,
                   const char* name) {
    return {scan, false, normal, shift, ctrl, alt, true, false, name};
}
// An extended key; it shares its scan code with a key of the main block or the keypad.
constexpr KeyRow E(uint8_t scan, uint16_t normal, uint16_t shift, uint16_t ctrl, uint16_t alt,
                   const char* name) {
    return {scan, true, normal, shift, ctrl, alt, false, false, name};
}

// A pair of scan code and extended flag may appear only once, since Find stops at the first match
// and would never reach a second row.
constexpr std::array kKeys = {
    K(0x01, 0x011B, 0x011B, 0x011B, 0x0100, "esc"),
    K(0x02, 0x0231, 0x0221, 0, 0x7800, "1"),
    K(0x03, 0x0332, 0x0340, 0x0300, 0x7900, "2"),
    K(0x04, 0x0433, 0x0423, 0, 0x7A00, "3"),
    K(0x05, 0x0534, 0x0524, 0, 0x7B00, "4"),
    K(0x06, 0x0635, 0x0625, 0, 0x7C00, "5"),
    K(0x07, 0x0736, 0x075E, 0x071E, 0x7D00, "6"),
    K(0x08, 0x0837, 0x0826, 0, 0x7E00, "7"),
    K(0x09, 0x0938, 0x092A, 0, 0x7F00, "8"),
    K(0x0A, 0x0A39, 0x0A28, 0, 0x8000, "9"),
    K(0x0B, 0x0B30, 0x0B29, 0, 0x8100, "0"),
    K(0x0C, 0x0C2D, 0x0C5F, 0x0C1F, 0x8200, "minus"),
    K(0x0D, 0x0D3D, 0x0D2B, 0, 0x8300, "equals"),
    K(0x0E, 0x0E08, 0x0E08, 0x0E7F, 0x0E00, "backspace"),
    K(0x0F, 0x0F09, 0x0F00, 0x9400, 0xA500, "tab"),
    L(0x10, 0x1071, 0x1051, 0x1011, 0x1000, "q"),
    L(0x11, 0x1177, 0x1157, 0x1117, 0x1100, "w"),
    L(0x12, 0x1265, 0x1245, 0x1205, 0x1200, "e"),
    L(0x13, 0x1372, 0x1352, 0x1312, 0x1300, "r"),
    L(0x14, 0x1474, 0x1454, 0x1414, 0x1400, "t"),
    L(0x15, 0x1579, 0x1559, 0x1519, 0x1500, "y"),
    L(0x16, 0x1675, 0x1655, 0x1615, 0x1600, "u"),
    L(0x17, 0x1769, 0x1749, 0x1709, 0x1700, "i"),
    L(0x18, 0x186F, 0x184F, 0x180F, 0x1800, "o"),
    L(0x19, 0x1970, 0x1950, 0x1910, 0x1900, "p"),
    K(0x1A, 0x1A5B, 0x1A7B, 0x1A1B, 0x1A00, "leftbracket"),
    K(0x1B, 0x1B5D, 0x1B7D, 0x1B1D, 0x1B00, "rightbracket"),
    K(0x1C, 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00, "enter"),
    L(0x1E, 0x1E61, 0x1E41, 0x1E01, 0x1E00, "a"),
    L(0x1F, 0x1F73, 0x1F53, 0x1F13, 0x1F00, "s"),
    L(0x20, 0x2064, 0x2044, 0x2004, 0x2000, "d"),
    L(0x21, 0x2166, 0x2146, 0x2106, 0x2100, "f"),
    L(0x22, 0x2267, 0x2247, 0x2207, 0x2200, "g"),
    L(0x23, 0x2368, 0x2348, 0x2308, 0x2300, "h"),
    L(0x24, 0x246A, 0x244A, 0x240A, 0x2400, "j"),
    L(0x25, 0x256B, 0x254B, 0x250B, 0x2500, "k"),
    L(0x26, 0x266C, 0x264C, 0x260C, 0x2600, "l"),
    K(0x27, 0x273B, 0x273A, 0, 0x2700, "semicolon"),
    K(0x28, 0x2827, 0x2822, 0, 0x2800, "quote"),
    K(0x29, 0x2960, 0x297E, 0, 0x2900, "backquote"),
    K(0x2B, 0x2B5C, 0x2B7C, 0x2B1C, 0x2B00, "backslash"),
    L(0x2C, 0x2C7A, 0x2C5A, 0x2C1A, 0x2C00, "z"),
    L(0x2D, 0x2D78, 0x2D58, 0x2D18, 0x2D00, "x"),
    L(0x2E, 0x2E63, 0x2E43, 0x2E03, 0x2E00, "c"),
    L(0x2F, 0x2F76, 0x2F56, 0x2F16, 0x2F00, "v"),
    L(0x30, 0x3062, 0x3042, 0x3002, 0x3000, "b"),
    L(0x31, 0x316E, 0x314E, 0x310E, 0x3100, "n"),
    L(0x32, 0x326D, 0x324D, 0x320D, 0x3200, "m"),
    K(0x33, 0x332C, 0x333C, 0, 0x3300, "comma"),
    K(0x34, 0x342E, 0x343E, 0, 0x3400, "period"),
    K(0x35, 0x352F, 0x353F, 0, 0x3500, "slash"),
    K(0x37, 0x372A, 0x372A, 0x9600, 0x3700, "kpmultiply"),
    K(0x39, 0x3920, 0x3920, 0x3920, 0x3920, "space"),
    K(0x3B, 0x3B00, 0x5400, 0x5E00, 0x6800, "f1"),
    K(0x3C, 0x3C00, 0x5500, 0x5F00, 0x6900, "f2"),
    K(0x3D, 0x3D00, 0x5600, 0x6000, 0x6A00, "f3"),
    K(0x3E, 0x3E00, 0x5700, 0x6100, 0x6B00, "f4"),
    K(0x3F, 0x3F00, 0x5800, 0x6200, 0x6C00, "f5"),
    K(0x40, 0x4000, 0x5900, 0x6300, 0x6D00, "f6"),
    K(0x41, 0x4100, 0x5A00, 0x6400, 0x6E00, "f7"),
    K(0x42, 0x4200, 0x5B00, 0x6500, 0x6F00, "f8"),
    K(0x43, 0x4300, 0x5C00, 0x6600, 0x7000, "f9"),
    K(0x44, 0x4400, 0x5D00, 0x6700, 0x7100, "f10"),
    N(0x47, 0x4700, 0x4737, 0x7700, 0, "kp7"),
    N(0x48, 0x4800, 0x4838, 0x8D00, 0, "kp8"),
    N(0x49, 0x4900, 0x4939, 0x8400, 0, "kp9"),
    K(0x4A, 0x4A2D, 0x4A2D, 0x8E00, 0x4A00, "kpminus"),
    N(0x4B, 0x4B00, 0x4B34, 0x7300, 0, "kp4"),
    N(0x4C, 0x4C00, 0x4C35, 0x8F00, 0, "kp5"),
    N(0x4D, 0x4D00, 0x4D36, 0x7400, 0, "kp6"),
    K(0x4E, 0x4E2B, 0x4E2B, 0x9000, 0x4E00, "kpplus"),
    N(0x4F, 0x4F00, 0x4F31, 0x7500, 0, "kp1"),
    N(0x50, 0x5000, 0x5032, 0x9100, 0, "kp2"),
    N(0x51, 0x5100, 0x5133, 0x7600, 0, "kp3"),
    N(0x52, 0x5200, 0x5230, 0x9200, 0, "kp0"),
    N(0x53, 0x5300, 0x532E, 0x9300, 0, "kpperiod"),
    K(0x57, 0x8500, 0x8700, 0x8900, 0x8B00, "f11"),
    K(0x58, 0x8600, 0x8800, 0x8A00, 0x8C00, "f12"),
    E(0x1C, 0x1C0D, 0x1C0D, 0x1C0A, 0xA600, "kpenter"),
    E(0x35, 0x352F, 0x352F, 0x9500, 0xA400, "kpdivide"),
    E(0x47, 0x4700, 0x4700, 0x7700, 0x9700, "home"),
    E(0x48, 0x4800, 0x4800, 0x8D00, 0x9800, "up"),
    E(0x49, 0x4900, 0x4900, 0x8400, 0x9900, "pageup"),
    E(0x4B, 0x4B00, 0x4B00, 0x7300, 0x9B00, "left"),
    E(0x4D, 0x4D00, 0x4D00, 0x7400, 0x9D00, "right"),
    E(0x4F, 0x4F00, 0x4F00, 0x7500, 0x9F00, "end"),
    E(0x50, 0x5000, 0x5000, 0x9100, 0xA000, "down"),
    E(0x51, 0x5100, 0x5100, 0x7600, 0xA100, "pagedown"),
    E(0x52, 0x5200, 0x5200, 0x9200, 0xA200, "insert"),
    E(0x53, 0x5300, 0x5300, 0x9300, 0xA300, "delete"),
};

// Keys that only change the shift state or make no key code, by name, for scripts.
struct OtherKey {
    const char* name;
    uint8_t scanCode;
    bool extended;
};
// TranslateKey finds no row for these and returns nothing. The entry for pause has scan code 46h,
// so together with Ctrl it satisfies IsCtrlBreak.
constexpr std::array kOtherKeys = {
    OtherKey{"leftshift", 0x2A, false},  OtherKey{"rightshift", 0x36, false},
    OtherKey{"leftctrl", 0x1D, false},   OtherKey{"rightctrl", 0x1D, true},
    OtherKey{"leftalt", 0x38, false},    OtherKey{"rightalt", 0x38, true},
    OtherKey{"capslock", 0x3A, false},   OtherKey{"numlock", 0x45, false},
    OtherKey{"scrolllock", 0x46, false}, OtherKey{"pause", 0x46, true},
};

// Other names scripts may use for keys of the table.
struct Alias {
    const char* alias;
    const char* name;
};
// Aliases are written in lower case, and each target must be a name in kKeys or kOtherKeys, or
// KeyByName finds nothing.
constexpr std::array kAliases = {
    Alias{"escape", "esc"},     Alias{"return", "enter"},   Alias{"pgup", "pageup"},
    Alias{"pgdn", "pagedown"},  Alias{"ins", "insert"},     Alias{"del", "delete"},
    Alias{"break", "pause"},    Alias{"-", "minus"},        Alias{"=", "equals"},
    Alias{"[", "leftbracket"},  Alias{"]", "rightbracket"}, Alias{";", "semicolon"},
    Alias{"'", "quote"},        Alias{"`", "backquote"},    Alias{"\\", "backslash"},
    Alias{",", "comma"},        Alias{".", "period"},       Alias{"/", "slash"},
    Alias{"kp*", "kpmultiply"}, Alias{"kp-", "kpminus"},    Alias{"kp+", "kpplus"},
    Alias{"kp.", "kpperiod"},   Alias{"kp/", "kpdivide"},
};

// Null when the key has no row. The pointer leads into the constant table, so it stays valid for
// the whole run.
const KeyRow* Find(uint8_t scanCode, bool extended) {
    for (const KeyRow& row : kKeys) {
        if (row.scanCode == scanCode && row.extended == extended) return &row;
    }
    return nullptr;
}

}  // namespace

std::optional<KeyTranslation> TranslateKey(uint8_t scanCode, bool extended, uint16_t shiftState) {
    const KeyRow* row = Find(scanCode, extended);
    if (row == nullptr) return std::nullopt;
    const bool shifted = (shiftState & (SHIFT_LEFT | SHIFT_RIGHT)) != 0;
    uint16_t raw;
    // Alt is tested before Ctrl, so it decides when both are held. Shift and the locks no longer
    // matter then: Alt with a is 1E00h, with or without Shift.
    if (shiftState & SHIFT_ALT) {
        raw = row->alt;
    } else if (shiftState & SHIFT_CTRL) {
        raw = row->ctrl;
    } else if (row->keypad) {
        // Shift and Num Lock cancel each other: for kp7 either one alone gives 4737h, the digit,
        // while both or neither give 4700h.
        raw = shifted != ((shiftState & SHIFT_NUM_LOCK) != 0) ? row->shift : row->normal;
    } else if (row->letter) {
        // With Caps Lock on, a gives 1E41h (A), and adding Shift gives 1E61h (a) again.
        raw = shifted != ((shiftState & SHIFT_CAPS_LOCK) != 0) ? row->shift : row->normal;
    } else {
        raw = shifted ? row->shift : row->normal;
    }
    // Only a code of 0 means none, as for Ctrl with 1. Ctrl with 2 is 0300h, which passes with
    // character 0.
    if (raw == 0) return std::nullopt;
    KeyTranslation t;
    t.rawCode = raw;
    const uint8_t low = static_cast<uint8_t>(raw & 0xFF);
    // The BIOS uses E0h in the low byte to mark extended keys, so it is not passed on as a
    // character.
    t.character = low == 0xE0 ? 0 : low;
    return t;
}

// Goes back from the raw code of an Alt combination to the digit or capital letter on the key, or
// 0 when it is neither. The digits have codes unrelated to their scan codes and are computed: 7Ah
// gives '1' + 2 = '3'.
uint8_t AltKeyCharacter(uint16_t rawCode) {
    const uint8_t scan = static_cast<uint8_t>(rawCode >> 8);
    if ((rawCode & 0xFF) != 0) return 0;
    // Alt with the digits of the main block: 78h (1) to 80h (9), 81h (0).
    if (scan >= 0x78 && scan <= 0x80) return static_cast<uint8_t>('1' + (scan - 0x78));
    // The 0 key comes after 9 on the keyboard, so its code cannot follow from the sum above.
    if (scan == 0x81) return '0';
    const KeyRow* row = Find(scan, false);
    // For letters the high byte is the scan code: 1E00h finds the row of a, whose Shift column
    // 1E41h gives A. A code such as 3B00h also finds a row, that of f1, but it is no letter.
    if (row == nullptr || !row->letter || row->alt != rawCode) return 0;
    const uint8_t c = static_cast<uint8_t>(row->shift & 0xFF);  // the capital letter
    return c;
}

// The extended flag is ignored, so Ctrl counts with scrolllock as well as with pause.
bool IsCtrlBreak(uint8_t scanCode, bool extended, uint16_t shiftState) {
    (void)extended;
    return scanCode == 0x46 && (shiftState & SHIFT_CTRL) != 0;
}

std::optional<KeyName> KeyByName(std::string_view name) {
    std::string lower = base::ascii_lower(name);
    for (const Alias& a : kAliases) {
        // The loop runs on with the new name. No target is itself an alias, so at most one
        // replacement takes place.
        if (lower == a.alias) lower = a.name;
    }
    for (const KeyRow& row : kKeys) {
        if (lower == row.name) return KeyName{row.scanCode, row.extended};
    }
    for (const OtherKey& k : kOtherKeys) {
        if (lower == k.name) return KeyName{k.scanCode, k.extended};
    }
    return std::nullopt;
}

// Finds the key that types a character, with the Shift state it needs. `shiftState` is written
// only on success and keeps its old value when nothing is returned.
std::optional<KeyName> KeyForCharacter(char character, uint16_t& shiftState) {
    const uint8_t c = static_cast<uint8_t>(character);
    for (const KeyRow& row : kKeys) {
        // The three scan codes are the keypad's *, - and +, whose rows do not carry the keypad
        // flag and so have to be named.
        if (row.keypad || row.extended || row.scanCode == 0x37 || row.scanCode == 0x4A ||
            row.scanCode == 0x4E) {
            continue;  // type with the main block only
        }
        // Character 0 must not match, or it would find f1, whose 3B00h has a low byte of 0. This
        // column is tried before Shift, so a space, the same in both, needs no Shift.
        if ((row.normal & 0xFF) == c && c != 0) {
            shiftState = 0;
            return KeyName{row.scanCode, false};
        }
        // For A this matches 1E41h in the row of a, and the answer is scan code 1Eh with the left
        // Shift.
        if ((row.shift & 0xFF) == c && c != 0) {
            shiftState = SHIFT_LEFT;
            return KeyName{row.scanCode, false};
        }
    }
    return std::nullopt;
}

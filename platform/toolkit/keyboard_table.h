// The PC keyboard as the BIOS reports it: for each set-1 scan code (with or without the E0
// prefix) and shift state, the 16-bit raw code (scan code << 8 | ASCII) and the character.
// The keyboard device and its tests use it; presenters deliver scan codes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct KeyTranslation {
    uint16_t rawCode = 0;
    uint8_t character = 0;  // 0 for keys without one (arrows, function keys, Alt+letter)
};

// The translation of a key press, or none for keys that make no key event (Shift, Ctrl, Alt,
// the lock keys) and unknown scan codes. `shiftState` holds SHIFT_ bits: Alt wins over Ctrl,
// Ctrl over Shift; Caps Lock shifts letters only; Num Lock gives the keypad digits.
std::optional<KeyTranslation> TranslateKey(uint8_t scanCode, bool extended, uint16_t shiftState);

// The key an Alt combination was typed with, from its raw code: the letter (upper case) or the
// digit, as hot keys name them; 0 for any other raw code.
uint8_t AltKeyCharacter(uint16_t rawCode);

// True for Ctrl+Break (Ctrl with Pause or Scroll Lock).
bool IsCtrlBreak(uint8_t scanCode, bool extended, uint16_t shiftState);

// A key by name, as scripts and tests write it ("enter", "tab", "f4", "a", "up", "kp5",
// "pause", "space"): its scan code and E0 prefix; none for an unknown name.
struct KeyName {
    uint8_t scanCode;
    bool extended;
};
std::optional<KeyName> KeyByName(std::string_view name);
// The scan code and shift bits that type `character` (code page 437 printable ASCII) on a
// US keyboard; none for characters without a key.
std::optional<KeyName> KeyForCharacter(char character, uint16_t& shiftState);

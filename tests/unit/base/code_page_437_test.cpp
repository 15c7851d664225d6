// Code page 437: the glyph character of every byte and the byte of every such character.
#include "base/code_page_437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>

namespace {

// The rows take both ends of several ranges. Bytes below 20h and 7Fh stand for their glyphs, not
// for control characters: 0Ah is U+25D9, not a newline. Byte 0 alone among these keeps its control
// character.
TEST(CodePage437, KnownGlyphsOfEachRange) {
    struct Case {
        std::uint8_t byte;
        char32_t character;
    };
    const Case cases[] = {
        {0x00, U'\0'},     {0x01, U'\u263A'}, {0x0A, U'\u25D9'}, {0x1F, U'\u25BC'},
        {0x20, U' '},      {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'},
        {0x80, U'\u00C7'}, {0x9E, U'\u20A7'}, {0xB0, U'\u2591'}, {0xC9, U'\u2554'},
        {0xE1, U'\u00DF'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::code_page_437_character(c.byte), c.character) << int{c.byte};
        EXPECT_EQ(base::code_page_437_byte(c.character), c.byte) << int{c.byte};
    }
}

// insert().second is false for a character seen before, so 256 successes prove that no two bytes
// share one and the way back is unambiguous.
TEST(CodePage437, EveryByteHasItsOwnCharacterAndComesBack) {
    std::set<char32_t> seen;
    // An int counter, because a std::uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int b = 0; b < 256; ++b) {
        const char32_t c = base::code_page_437_character(static_cast<std::uint8_t>(b));
        EXPECT_TRUE(seen.insert(c).second) << b;
        EXPECT_EQ(base::code_page_437_byte(c), std::optional<std::uint8_t>(b)) << b;
    }
}

// The first three are control characters whose bytes hold glyphs instead: 01h gives U+263A, so
// U+0001 itself has no byte.
TEST(CodePage437, CharactersItLacksHaveNoByte) {
    for (const char32_t c : {U'\n', U'\u0001', U'\u007F', U'\u20AC', U'\u00E3', U'\U0001F600'}) {
        EXPECT_EQ(base::code_page_437_byte(c), std::nullopt) << static_cast<unsigned>(c);
    }
}

}  // namespace

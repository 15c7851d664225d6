// UTF-8 one character at a time: every kind of character round-trips, and each kind of
// malformed sequence is refused with the position moved behind its first byte only.
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The values sit on both sides of each change of length: 7Fh is the last of one byte, 7FFh of two
// and FFFFh of three. D7FFh and E000h enclose the surrogates, which are refused.
TEST(Utf8, CharactersOfEveryLengthRoundTrip) {
    for (const char32_t c : {U'\0', U'A', U'\x7F', U'\x80', U'é', U'\x7FF', U'\x800', U'╔', U'☺',
                             U'\xD7FF', U'\xE000', U'\xFFFD', U'\xFFFF', U'\x10000', U'\x10FFFF'}) {
        const std::string bytes = base::encode_utf8(c);
        std::size_t at = 0;
        EXPECT_EQ(base::next_utf8_character(bytes, at), c) << static_cast<unsigned>(c);
        EXPECT_EQ(at, bytes.size()) << static_cast<unsigned>(c);
    }
    std::u32string characters;
    ASSERT_TRUE(base::decode_utf8("caf\xC3\xA9 \xE2\x95\x94", characters));
    EXPECT_EQ(characters, U"café ╔");
}

// Each string begins with the faulty sequence, so a refusal at position 0 concerns that sequence
// alone.
TEST(Utf8, MalformedSequencesAreRefused) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a stray continuation byte", "\x80"},
        {"an overlong two-byte form", "\xC0\x80"},
        {"an overlong three-byte form", "\xE0\x80\x80"},
        {"an overlong four-byte form", "\xF0\x80\x80\x80"},
        {"a surrogate", "\xED\xA0\x80"},
        {"a value past U+10FFFF", "\xF4\x90\x80\x80"},
        {"a lead byte of no sequence", "\xFF"},
        {"a sequence cut short", "\xE2\x95"},
        {"a continuation that is none", "\xC3("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t at = 0;
        EXPECT_FALSE(base::next_utf8_character(c.bytes, at));
        // One byte on, even in a longer sequence: a caller that goes on makes progress, and the
        // "(" after C3h can still be read as a character of its own.
        EXPECT_EQ(at, 1u);
        std::u32string characters;
        // Valid characters in front do not save the text: one bad sequence makes the whole
        // decoding fail.
        EXPECT_FALSE(base::decode_utf8("ok" + c.bytes, characters));
    }
}

}  // namespace

// Code page 437 against UTF-8: every byte is one character and back.
#include <gtest/gtest.h>

#include "tools/code_page_437.h"

namespace {

using code_page_437::FromUtf8;
using code_page_437::ToUtf8;

TEST(CodePage437Test, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
    std::string back;
    std::string problem;
    ASSERT_TRUE(FromUtf8(ToUtf8(all), back, problem)) << problem;
    EXPECT_EQ(back, all);
}

struct TextCase {
    const char* utf8;
    const char* bytes;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.utf8; }

TEST(CodePage437Test, CharactersBecomeTheBytesTheScreenShowsThemFor) {
    const TextCase cases[] = {
        {"caf\u00e9 \u2554", "caf\x82 \xC9"},    // letters and box drawing
        {"\u263a\u2665\u2302", "\x01\x03\x7F"},  // the glyphs of the low bytes
        {"\x01\x03\x7F", "\x01\x03\x7F"},        // and the control characters themselves
        {"a\nb", "a\nb"},                        // the line break of a TEXT object
        {"\u00a0\u25a0\u00b2", "\xFF\xFE\xFD"},
        {"plain ASCII ~", "plain ASCII ~"},
    };
    for (const TextCase& c : cases) {
        std::string bytes;
        std::string problem;
        EXPECT_TRUE(FromUtf8(c.utf8, bytes, problem)) << c << ": " << problem;
        EXPECT_EQ(bytes, c.bytes) << c;
    }
    EXPECT_EQ(ToUtf8("caf\x82 \xC9"), "caf\u00e9 \u2554");
    EXPECT_EQ(ToUtf8(std::string("\x00\x01\n", 3)), std::string("\0\u263a\n", 5));
}

TEST(CodePage437Test, CharactersTheCodePageLacksAndBrokenUtf8AreRefused) {
    const TextCase cases[] = {
        {"price 5\u20ac", "U+20AC"},   {"\U0001F600", "U+1F600"},
        {"\xC3", "not UTF-8"},          // cut sequence
        {"\xC0\xAF", "not UTF-8"},      // overlong
        {"\xED\xA0\x80", "not UTF-8"},  // surrogate
        {"\x82", "not UTF-8"},          // a code page 437 byte is no UTF-8
    };
    for (const TextCase& c : cases) {
        std::string bytes;
        std::string problem;
        EXPECT_FALSE(FromUtf8(c.utf8, bytes, problem)) << c;
        EXPECT_NE(problem.find(c.bytes), std::string::npos) << c << ": " << problem;
    }
}

}  // namespace

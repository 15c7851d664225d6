/*
 * Checks the search for a substring that ignores the case of ASCII letters, and the count built on
 * the same matching rule. The count is driven by a table; the search is checked by the place it
 * returns.
 */
#include "common/substring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CountCase {
    const char* pattern;
    const char* text;
    int expected;
};

std::ostream& operator<<(std::ostream& os, const CountCase& c) {
    return os << "count(\"" << c.pattern << "\", \"" << c.text << "\")";
}

class CountSubstring : public testing::TestWithParam<CountCase> {};

TEST_P(CountSubstring, CountsNonOverlappingMatchesIgnoringLetterCase) {
    const CountCase& c = GetParam();
    EXPECT_EQ(count_substring(c.pattern, c.text), c.expected) << c;
}

// In "AAA" the match takes the first two letters and the one left is too short, so "AA" counts 1.
// An empty pattern counts 0 rather than matching everywhere.
INSTANTIATE_TEST_SUITE_P(
    Table, CountSubstring,
    testing::Values(CountCase{".EXE", "GAME.EXE", 1}, CountCase{".EXE", "game.exe", 1},
                    CountCase{".exe", "Game.ExE", 1}, CountCase{".EXE", "A.EXE.EXE", 2},
                    CountCase{".EXE", "SETUP.COM", 0}, CountCase{"AA", "AAAA", 2},
                    CountCase{"AA", "AAA", 1}, CountCase{"aa", "aAaA", 2}, CountCase{".EXE", "", 0},
                    CountCase{".EXE", "X.EX", 0}, CountCase{"", "ANYTHING", 0}));

TEST(FindSubstring, GivesTheFirstPlaceAndNullWhenAbsent) {
    const char* text = "run.bat and RUN.BAT";
    // Compares addresses, not characters: the result points into text. "RUN" also occurs later,
    // but the lower-case "run" at the start comes first.
    EXPECT_EQ(find_substring("RUN", text), text);
    EXPECT_EQ(find_substring(".bat and", text), text + 3);
    EXPECT_EQ(find_substring("xyz", text), nullptr);
    EXPECT_EQ(find_substring("a", ""), nullptr);
    EXPECT_EQ(find_substring("ab", "a"), nullptr);  // a shorter rest never matches
}

TEST(FindSubstring, FoldsOnlyAsciiLetters) {
    for (char c = 'A'; c <= 'Z'; ++c) {
        const std::string upper(1, c);
        const std::string lower(1, static_cast<char>(c - 'A' + 'a'));
        EXPECT_NE(find_substring(upper.c_str(), lower.c_str()), nullptr) << c;
        EXPECT_NE(find_substring(lower.c_str(), upper.c_str()), nullptr) << c;
    }
    // Bytes around the letters and above 7Fh match only themselves.
    EXPECT_EQ(find_substring("@", "`"), nullptr);
    // "[" is 5Bh and "{" is 7Bh, 20h apart like "A" and "a", so folding by that bit alone would
    // wrongly match them.
    EXPECT_EQ(find_substring("[", "{"), nullptr);
    EXPECT_EQ(find_substring("\x80", "\xA0"), nullptr);  // CP437 C-cedilla / a-acute
    EXPECT_NE(find_substring("\x8E", "x\x8E"), nullptr);
}

}  // namespace

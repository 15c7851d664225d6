// ASCII case folding: only the letters change, whatever the byte's neighbours in the code
// table or above 7Fh; the order of comparisons is the same on every host.
#include "base/ascii_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(AsciiCase, OnlyTheLettersFold) {
    for (int byte = 0; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        const bool lower = byte >= 'a' && byte <= 'z';
        const bool upper = byte >= 'A' && byte <= 'Z';
        EXPECT_EQ(base::ascii_upper(c), lower ? static_cast<char>(byte - 32) : c) << byte;
        EXPECT_EQ(base::ascii_lower(c), upper ? static_cast<char>(byte + 32) : c) << byte;
    }
    EXPECT_EQ(base::ascii_upper("main/Games \xe9t\xe9"), "MAIN/GAMES \xe9T\xe9");
    EXPECT_EQ(base::ascii_lower("C:\\GAMES\\@[`{"), "c:\\games\\@[`{");
    char buffer[] = "main/tools\0xyz";
    base::ascii_upper_in_place(buffer);
    EXPECT_EQ(std::string(buffer, sizeof buffer - 1), std::string("MAIN/TOOLS\0xyz", 14));
}

TEST(AsciiCase, ComparisonsFoldLettersAndOrderBytesUnsigned) {
    struct Case {
        const char* a;
        const char* b;
        int order;  // the sign of compare_ignoring_case
    };
    const std::vector<Case> cases = {
        {"game", "GAME", 0},  {"Game.Exe", "gAME.eXE", 0},
        {"", "", 0},          {"game", "games", -1},
        {"GAMES", "game", 1}, {"a", "B", -1},
        {"@", "`", -1},       {"[", "{", -1},  // neighbours of the letters
        {"_", "a", 1},                         // '_' (5Fh) lies after the folded 'A' (41h)
        {"\xe9", "\xc9", 1},                   // not letters: bytes as they are
        {"z", "\x80", -1},                     // bytes above 7Fh come after ASCII
        {"", "a", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.a + "\" with \"" + c.b + "\"");
        const int got = base::compare_ignoring_case(c.a, c.b);
        EXPECT_EQ((got > 0) - (got < 0), c.order);
        EXPECT_EQ(base::compare_ignoring_case(c.b, c.a) < 0, c.order > 0);
        EXPECT_EQ(base::equal_ignoring_case(c.a, c.b), c.order == 0);
        EXPECT_EQ(base::less_ignoring_case(c.a, c.b), c.order < 0);
    }
}

TEST(AsciiCase, SortsAsAStrictWeakOrder) {
    std::vector<std::string> names = {"tools", "Games", "\xc9t\xe9", "arcade", "GAMES", "_x"};
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return base::less_ignoring_case(a, b);
    });
    EXPECT_EQ(names,
              (std::vector<std::string>{"arcade", "Games", "GAMES", "tools", "_x", "\xc9t\xe9"}));
}

static_assert(base::ascii_upper('q') == 'Q' && base::equal_ignoring_case("Orbik", "ORBIK"));

}  // namespace

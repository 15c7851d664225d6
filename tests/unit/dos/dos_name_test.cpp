// Names as DOS compares them: ASCII letters without regard to case, wildcard patterns part by
// part around the last dot.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dos/dos_name.h"

namespace dos_test {
namespace {

using dos::internal::equal_ignoring_case;
using dos::internal::matches_pattern;

TEST(DosName, PatternMatching) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"*.*", "GAME.EXE", true},       {"*.*", "noext", true},
        {"*.*", ".", true},              {"*.*", "..", true},
        {"*", "noext", true},            {"*", "GAME.EXE", false},
        {"*.exe", "game.EXE", true},     {"*.exe", "game.exe.txt", false},
        {"*.ex", "game.exe", false},     {"g*.e*", "GAME.EXE", true},
        {"g*x.txt", "gold.txt", true},   // DOS ignores what follows a '*' in a part
        {"game.exe", "GAME.EXE", true},  {"game.exe", "GAMES.EXE", false},
        {"gam?.exe", "GAME.EXE", true},  {"gam?.exe", "GAM.EXE", true},  // '?' may be nothing at the end
        {"gam?.exe", "GAMES.EXE", false}, {"?.*", "ab.c", false},
        {"a.b.c", "A.B.C", true},        {"orbik???.cfg", "orbikdat.cfg", true},
        {"\xe9t\xe9.txt", "\xc9T\xc9.TXT", false},  // only ASCII letters fold
        {"", "a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matches_pattern(c.pattern, c.name), c.matches)
            << "pattern \"" << c.pattern << "\" name \"" << c.name << "\"";
    }
}

TEST(DosName, EqualIgnoringCaseFoldsOnlyAsciiLetters) {
    for (char c = 'a'; c <= 'z'; ++c) {
        EXPECT_TRUE(equal_ignoring_case(std::string(1, c), std::string(1, c - 'a' + 'A'))) << c;
    }
    EXPECT_FALSE(equal_ignoring_case("@", "`"));  // 40h and 60h are not letters
    EXPECT_FALSE(equal_ignoring_case("[", "{"));
    EXPECT_FALSE(equal_ignoring_case("\xe9", "\xc9"));
    EXPECT_FALSE(equal_ignoring_case("game", "games"));
}

}  // namespace
}  // namespace dos_test

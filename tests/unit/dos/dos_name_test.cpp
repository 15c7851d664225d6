// Wildcard patterns as DOS matches them: part by part around the last dot, ASCII letters
// without regard to case.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dos/dos_name.h"

namespace dos_test {
namespace {

using dos::internal::matches_pattern;

TEST(DosName, PatternMatching) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const std::vector<Case> cases = {
        {"*.*", "GAME.EXE", true},
        {"*.*", "noext", true},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"*", "noext", true},
        {"*", "GAME.EXE", false},
        {"*.exe", "game.EXE", true},
        {"*.exe", "game.exe.txt", false},
        {"*.ex", "game.exe", false},
        {"g*.e*", "GAME.EXE", true},
        {"g*x.txt", "gold.txt", true},  // DOS ignores what follows a '*' in a part
        {"game.exe", "GAME.EXE", true},
        {"game.exe", "GAMES.EXE", false},
        {"gam?.exe", "GAME.EXE", true},
        {"gam?.exe", "GAM.EXE", true},  // '?' may be nothing at the end
        {"gam?.exe", "GAMES.EXE", false},
        {"?.*", "ab.c", false},
        {"a.b.c", "A.B.C", true},
        {"orbik???.cfg", "orbikdat.cfg", true},
        {"\xe9t\xe9.txt", "\xc9T\xc9.TXT", false},  // only ASCII letters fold
        {"", "a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matches_pattern(c.pattern, c.name), c.matches)
            << "pattern \"" << c.pattern << "\" name \"" << c.name << "\"";
    }
}

}  // namespace
}  // namespace dos_test

/*
 * Checks the batch parser as text in and BatchCommand values out, first for single lines, then for
 * whole texts, then with parameters filled in. A line that asks for nothing, such as a remark or
 * "echo off", still gives a default BatchCommand, so the commands of a text match its lines one to
 * one. No file is read and no program started.
 */
#include "platform/batch/batch_script.h"

#include <gtest/gtest.h>

namespace batch {
namespace {

using Kind = BatchCommand::Kind;

struct LineCase {
    const char* line;
    BatchCommand expected;
};

// A drive letter comes out in upper case and without its colon, and a carriage return at the end
// is dropped. "cd" may be followed directly by a backslash or a dot, but "cdplayer.exe" goes on
// with a letter and is therefore a program.
TEST(BatchScript, EachLineIsTakenAsDosTakesIt) {
    const LineCase cases[] = {
        {"@echo off", {}},
        {"echo off", {}},
        {"ECHO Hello there", {}},
        {"rem the launch", {}},
        {"", {}},
        {"   \r", {}},
        {"c:", {Kind::drive, "C", {}}},
        {"D:\r", {Kind::drive, "D", {}}},
        {"cd\\games", {Kind::change_directory, "\\games", {}}},
        {"cd\\", {Kind::change_directory, "\\", {}}},
        {"CD \\Games\\Arcade", {Kind::change_directory, "\\Games\\Arcade", {}}},
        {"chdir ..", {Kind::change_directory, "..", {}}},
        {"cd..", {Kind::change_directory, "..", {}}},
        {"cd", {Kind::change_directory, "", {}}},
        {"cdplayer.exe", {Kind::program, "cdplayer.exe", {}}},
        {"game.exe -x", {Kind::program, "game.exe", {"-x"}}},
        {"game.exe ", {Kind::program, "game.exe", {}}},
        {"game.exe  -x \t /y\r", {Kind::program, "game.exe", {"-x", "/y"}}},
        {"@command.com", {Kind::program, "command.com", {}}},
        {"ocfg4.exe", {Kind::program, "ocfg4.exe", {}}},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(parse_batch_line(c.line), c.expected) << "line: '" << c.line << "'";
    }
}

// The third line ends with a bare LF and the last with nothing, yet both are complete commands. An
// empty text gives no command at all, unlike an empty line within a text.
TEST(BatchScript, LinesEndWithCrLfOrLfAndTheLastMayHaveNone) {
    const std::vector<BatchCommand> commands =
        parse_batch("@echo off\r\nc:\r\ncd\\games\ngame.exe -x");
    const std::vector<BatchCommand> expected{
        {},
        {Kind::drive, "C", {}},
        {Kind::change_directory, "\\games", {}},
        {Kind::program, "game.exe", {"-x"}},
    };
    EXPECT_EQ(commands, expected);
    EXPECT_TRUE(parse_batch("").empty());
}

// Replacement goes through the line once, from left to right, and does not look again at what it
// wrote: "%%1" becomes "%1" and stays so. A digit takes the parameter of that index, with the
// batch's own name at 0. With three parameters %3 and %9 are empty, but the blanks around them
// remain, which is why three stand before "end".
TEST(BatchScript, ParametersOfAChainedBatchAreReplacedAsDosReplacesThem) {
    const std::vector<std::string> parameters = {"NEXT.BAT", "-x", "fast"};
    struct Case {
        const char* line;
        const char* replaced;
    };
    const Case cases[] = {
        {"game.exe %1 %2", "game.exe -x fast"},
        {"echo %0", "echo NEXT.BAT"},
        {"game.exe %3 %9 end", "game.exe   end"},  // no argument: empty
        {"game.exe 100%% %1%2", "game.exe 100% -xfast"},
        {"game.exe %%1", "game.exe %1"},                   // %% first: a percent sign, then "1"
        {"game.exe %path% 5% %", "game.exe %path% 5% %"},  // any other % stays
        {"%1", "-x"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(replace_parameters(c.line, parameters), c.replaced) << c.line;
    }
    // Lines are parsed after the replacement, so a line of "%0" alone becomes a program line for
    // NEXT.BAT. The empty %3 leaves a blank at the end of its line and adds no argument.
    EXPECT_EQ(parse_batch("@echo off\r\n%0\r\ngame.exe %1 %2 %3\r\n", parameters),
              (std::vector<BatchCommand>{{},
                                         {Kind::program, "NEXT.BAT", {}},
                                         {Kind::program, "game.exe", {"-x", "fast"}}}));
    // Without parameters, as "orlaunch.bat" itself is run, the lines stay as written.
    EXPECT_EQ(parse_batch("game.exe 100% %1\r\n"),
              (std::vector<BatchCommand>{{Kind::program, "game.exe", {"100%", "%1"}}}));
}

}  // namespace
}  // namespace batch

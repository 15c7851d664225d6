/*
 * Checks how the text of a DOS batch file becomes commands. Text goes through a BatchReader over
 * an in-memory stream, which gives lines with a result and a number; each line then goes to
 * parse_batch_line, after replace_parameters when the test supplies parameters. The helpers
 * read_lines and parse_lines run these steps in that order, so a test can look at the reader alone
 * or at the whole path. Single lines are also handed straight to the parser and to the
 * replacement.
 */
#include "platform/dos/batch_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/batch_reader.h"

namespace dos {
namespace {

using Kind = BatchCommand::Kind;
using Read = BatchReader::Result;

// What a BatchReader gives for `text`, line by line, with each line's number.
struct ReadLine {
    Read result;
    std::string line;
    int number;
    // EXPECT_EQ on whole vectors needs this; a line matches only if result, text and number all
    // agree.
    bool operator==(const ReadLine&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ReadLine& read) {
    return out << static_cast<int>(read.result) << " '" << read.line << "' " << read.number;
}

// The stream is opened for reading only, so the const_cast leads to no write into `text`. This
// function opens the stream and closes it itself, once the reader has reached the end.
std::vector<ReadLine> read_lines(std::string_view text) {
    std::FILE* file = ::fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    BatchReader reader(file);
    std::vector<ReadLine> lines;
    std::string line;
    for (Read read; (read = reader.next(line)) != Read::end;) {
        // The number is taken after next(), so it belongs to the line just read. A line that is
        // too long is recorded as well, with empty text.
        lines.push_back({read, line, reader.line_number()});
    }
    std::fclose(file);
    return lines;
}

// The commands of `text`'s lines, each with `parameters` replaced first when there are any.
std::vector<BatchCommand> parse_lines(std::string_view text,
                                      const std::vector<std::string>& parameters = {}) {
    // The read result is dropped here: a line that is too long would be parsed as an empty one, so
    // the tests of length compare read_lines instead.
    std::vector<BatchCommand> commands;
    for (const ReadLine& read : read_lines(text)) {
        // Replacement comes before parsing, so a parameter can supply the program's name itself:
        // "%0" becomes "NEXT.BAT" and is then parsed as a program.
        commands.push_back(parse_batch_line(
            parameters.empty() ? read.line : replace_parameters(read.line, parameters)));
    }
    return commands;
}

// An `expected` of {} is a default BatchCommand, the outcome for echo, rem and blank lines. A bare
// "cd" differs from it: it is a change_directory with an empty path.
struct LineCase {
    const char* line;
    BatchCommand expected;
};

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
        // Lines that do not run the name they seem to: the "@" goes, "cd" before a letter is
        // part of a program's name, "echo" and "cd" are commands whatever follows.
        {"@x q", {Kind::program, "x", {"q"}}},
        {"cdTG", {Kind::program, "cdTG", {}}},
        {"echo ", {}},
        {"cd\\x ", {Kind::change_directory, "\\x", {}}},
        {"@", {}},
        {"sub\\y.exe -a", {Kind::program, "sub\\y.exe", {"-a"}}},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(parse_batch_line(c.line), c.expected) << "line: '" << c.line << "'";
    }
}

TEST(BatchScript, LinesEndWithCrLfOrLfAndTheLastMayHaveNone) {
    const std::vector<BatchCommand> commands =
        parse_lines("@echo off\r\nc:\r\ncd\\games\ngame.exe -x");
    const std::vector<BatchCommand> expected{
        {},
        {Kind::drive, "C", {}},
        {Kind::change_directory, "\\games", {}},
        {Kind::program, "game.exe", {"-x"}},
    };
    EXPECT_EQ(commands, expected);
    // Empty text holds no line at all, not one blank line.
    EXPECT_TRUE(parse_lines("").empty());
}

TEST(BatchScript, ALineLongerThanADosCommandLineIsGivenAsTooLong) {
    // The limit counts characters without the line end: BATCH_LINE_MAX of them still fit when
    // "\r\n" follows.
    const std::string longest(BATCH_LINE_MAX, 'x');
    const std::string longer(BATCH_LINE_MAX + 1, 'y');
    const std::string huge(100000, 'z');
    struct Case {
        const char* what;
        std::string text;
        std::vector<ReadLine> lines;
    };
    const Case cases[] = {
        {"the longest line", longest + "\r\n", {{Read::line, longest, 1}}},
        {"the longest line without a line end", longest, {{Read::line, longest, 1}}},
        {"the longest line with LF alone",
         longest + "\nb",
         {{Read::line, longest, 1}, {Read::line, "b", 2}}},
        {"one character more",
         "a\r\n" + longer + "\r\nb\r\n",
         {{Read::line, "a", 1}, {Read::too_long, "", 2}, {Read::line, "b", 3}}},
        {"one character more, last", longer, {{Read::too_long, "", 1}}},
        {"a line of 100,000 characters",
         huge + "\r\nc:\r\n",
         {{Read::too_long, "", 1}, {Read::line, "c:", 2}}},
        {"blank lines count",
         "\r\n\n" + longer + "\n",
         {{Read::line, "", 1}, {Read::line, "", 2}, {Read::too_long, "", 3}}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_lines(c.text), c.lines) << c.what;
    }
}

TEST(BatchScript, ParametersOfAChainedBatchAreReplacedAsDosReplacesThem) {
    // The index is the digit after the percent sign: %0 is "NEXT.BAT" and %2 is "fast", while %3
    // and above have no entry and become empty.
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
    // The empty %3 leaves a space at the end of "game.exe -x fast ", which must not turn into a
    // third, empty argument.
    EXPECT_EQ(parse_lines("@echo off\r\n%0\r\ngame.exe %1 %2 %3\r\n", parameters),
              (std::vector<BatchCommand>{{},
                                         {Kind::program, "NEXT.BAT", {}},
                                         {Kind::program, "game.exe", {"-x", "fast"}}}));
    // Without parameters, as "orlaunch.bat" itself is run, the lines stay as written.
    EXPECT_EQ(parse_lines("game.exe 100% %1\r\n"),
              (std::vector<BatchCommand>{{Kind::program, "game.exe", {"100%", "%1"}}}));
}

}  // namespace
}  // namespace dos

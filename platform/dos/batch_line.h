// One line of a DOS batch file as COMMAND.COM takes it: an echo switch, a remark, a drive
// change ("c:"), a directory change ("cd\games") or a program line (a name and its arguments,
// split on blanks). A chained batch's lines first get its parameters (%0 to %9) replaced, as
// DOS does. The one reading of a batch line: the batch loop runs what it gives, and orbik
// reads its launch lines back through it before it writes them. Plain values.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct BatchCommand {
    enum class Kind { nothing, drive, change_directory, program };
    Kind kind = Kind::nothing;
    // drive: the letter, upper case; change_directory: the path after "cd" (empty: show the
    // current directory); program: the name as written.
    std::string target;
    std::vector<std::string> arguments;  // program: the words after the name

    bool operator==(const BatchCommand&) const = default;
};

std::ostream& operator<<(std::ostream& out, const BatchCommand& command);

// One line (without its line end; a CR left at its end is dropped): "@echo off", "echo ...",
// "rem ..." and blank lines are nothing; "X:" alone a drive; "cd", "cd\dir", "cd dir",
// "chdir ..." a directory change ("cd" is the command only before its end, a blank, '\', '/'
// or '.'); anything else a program line. A leading "@" is dropped; case does not matter for
// the keywords.
BatchCommand parse_batch_line(std::string_view line);

// `line` with %0 to %9 replaced by `parameters` (the batch's name as the calling line wrote
// it, then the arguments of that line; a parameter with none becomes empty) and %% by %.
// Any other % stays as written.
std::string replace_parameters(std::string_view line, std::span<const std::string> parameters);

}  // namespace dos

// What the name on a program line of a batch runs, found as COMMAND.COM finds it: the file of
// that name in one directory, found through the DOS layer without regard to case (by its DOS
// name or alias); a name without extension tried as it stands, then as ".com", ".exe" and
// ".bat"; "command.com" (or "command") with no such file there the user's shell. The one
// finding of a program: the batch loop runs what it gives, and orbik launches an entry only
// when it gives the file the entry names.
#pragma once

#include <filesystem>
#include <string_view>

namespace dos {

struct ProgramFound {
    enum class Kind { none, file, shell };
    Kind kind = Kind::none;
    std::filesystem::path host;  // file: the host file
    bool batch = false;          // file: a ".bat" file, which runs as a batch
};

// The program that `name` runs in the DOS directory `directory` ("d:\games"; "" for the
// current drive's current directory). A name with a drive or directory part or with
// wildcards, or an empty one, finds nothing.
ProgramFound find_program(std::string_view directory, std::string_view name);

}  // namespace dos

// Running a batch file through the DOS layer, as the outer batch loop runs "orlaunch.bat": the
// drive and directory lines change the DOS layer's current drive and directory (the host's
// working directory follows), and a program line runs the named file of the current
// directory, found without regard to case, with its arguments, through a ProgramHost.
// "command.com" starts the user's interactive shell instead.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/batch/batch_script.h"
#include "platform/batch/host_process.h"

namespace batch {

// What running orbik and a batch needs of the host. Both calls wait until the program ended.
class ProgramHost {
public:
    virtual ~ProgramHost() = default;
    // Runs the host file `program` with `argv` (argv[0] first) in the current directory.
    virtual ProcessEnd Run(const std::filesystem::path& program,
                           const std::vector<std::string>& argv) = 0;
    // Runs it the same way with its standard output passed on to `output` as it comes (how
    // the loop runs orbik, so that it knows whether orbik left its last line open).
    virtual ProcessEnd RunRelayed(const std::filesystem::path& program,
                                  const std::vector<std::string>& argv, std::ostream& output) = 0;
    // Runs the user's interactive shell in the current directory.
    virtual ProcessEnd RunShell() = 0;
};

// The real host: run_process, and the shell named by $SHELL (/bin/sh without it).
class PosixProgramHost : public ProgramHost {
public:
    ProcessEnd Run(const std::filesystem::path& program,
                   const std::vector<std::string>& argv) override;
    ProcessEnd RunRelayed(const std::filesystem::path& program,
                          const std::vector<std::string>& argv, std::ostream& output) override;
    ProcessEnd RunShell() override;
};

// Runs `commands` in order. A failing line prints DOS's message to `messages` ("Invalid drive
// specification", "Invalid directory", "Bad command or file name") and the batch goes on. A
// program line naming a ".bat" file runs that batch instead of the rest of this one, as DOS
// does, up to a depth of 8, with %0 to %9 in its lines replaced by the line's name and
// arguments.
void run_batch(const std::vector<BatchCommand>& commands, ProgramHost& host,
               std::ostream& messages);

// Reads the host file `path` whole into `text`. False when it is no regular file or cannot
// be read.
bool read_batch_file(const std::filesystem::path& path, std::string& text);

}  // namespace batch

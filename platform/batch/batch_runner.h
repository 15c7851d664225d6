// Running a batch file through the DOS layer, as the outer batch loop runs "orlaunch.bat": its
// lines are read one at a time (dos::BatchReader) and taken as DOS takes them
// (dos::parse_batch_line); the drive and directory lines change the DOS layer's current drive
// and directory (the host's working directory follows), and a program line runs what
// dos::find_program finds in the current directory, with its arguments, through a
// ProgramHost: a host file, or the user's interactive shell for "command.com".
#pragma once

#include <cstdio>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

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

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using BatchFile = std::unique_ptr<std::FILE, CloseFile>;

// Opens the host file `path` to read it as a batch, without blocking: null when it cannot be
// opened or is no regular file (a FIFO, a device or a directory).
BatchFile open_batch_file(const std::filesystem::path& path);

// Runs the lines of `file` (the host file `path`, named in messages) in order. A failing
// line prints DOS's message to `messages` ("Invalid drive specification", "Invalid
// directory", "Bad command or file name") and the batch goes on; a line longer than a DOS
// command line is not run and gets a message naming the file and the line. A program line
// naming a ".bat" file runs that batch instead of the rest of this one, as DOS does, up to a
// depth of 8 batches in all, with %0 to %9 in its lines replaced by the line's name and
// arguments.
void run_batch(BatchFile file, std::filesystem::path path, ProgramHost& host,
               std::ostream& messages);

}  // namespace batch

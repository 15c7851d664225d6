// Starting a host program and waiting for its end, the way the outer batch loop runs orbik,
// the programs of "orlaunch.bat" and the user's shell: no shell in between, the terminal
// shared, and Ctrl+C meant for the child alone while the loop waits.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace batch {

struct ProcessEnd {
    bool started = false;    // false: the file could not be run (see error)
    int exit_code = -1;      // the child's exit code when it exited
    int signal = 0;          // the signal that ended it, 0 when it exited
    std::string error;       // why it could not be started
    bool line_open = false;  // relayed output ended without a line end
};

// Runs `file` with `argv` (argv[0] first) in the current directory and waits for it. While the
// child runs, SIGINT and SIGQUIT are ignored by this process (the child gets the defaults).
// With `relay`, the child's standard output goes through a pipe and is written to `relay` as
// it comes, until the child and whatever inherited the pipe have closed it.
ProcessEnd run_process(const std::filesystem::path& file, const std::vector<std::string>& argv,
                       std::ostream* relay = nullptr);

}  // namespace batch

// Running a test case in a forked child, so that what it does to the process (globals, the
// working directory, the user id, an exit) stays there. The parent keeps nothing of the child
// but its end: the exit code or signal and what it wrote.
#pragma once

#include <functional>
#include <string>

namespace support {

struct ChildEnd {
    int exitCode = -1;   // the child's exit code; -1 when a signal ended it or none started
    int signal = 0;      // the signal that ended the child, 0 when none
    std::string output;  // what the child wrote to stdout and stderr, in order
    std::string error;   // why no child ran, empty when one did
};

// Runs `body` in a forked child with stdout and stderr in a file no directory names, and waits
// for it. The child ends with _exit(body()) once its streams are flushed, unless the body ends
// the process itself (std::exit runs the static destructors, as a real program's end does).
ChildEnd RunInChild(const std::function<int()>& body);

// A file open for reading and writing that no directory names (it goes when its last descriptor
// is closed): a channel a child writes and its parent reads after the child ended. -1 when none
// can be made.
int NamelessFile();

// Everything in the file `fd` from its start.
std::string ReadFromStart(int fd);

}  // namespace support

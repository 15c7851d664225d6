// Whether the lines of a launch run the program it names and nothing else. The lines are read
// back as the batch loop will read them (dos::BatchReader, dos::parse_batch_line) and the
// program is found as the loop will find it (dos::find_program), so the file orbik checks is
// the file the loop runs.
#pragma once

#include <string>
#include <string_view>

struct LaunchTarget {
    // An entry's drive ("c:"), directory ("\games") and file name; for a program of the
    // current directory (the configuration and database programs) only the file name.
    std::string drive;
    std::string directory;
    std::string file_name;
};

// True when running the batch `text` does exactly this. For an entry: echo off, select the
// entry's drive, change to its directory, which must be absolute, and run the host file that
// its file name finds there (dos::find_program: a name without extension as the loop tries
// it) with the words that follow as its arguments. For a program of the current directory:
// echo off, then run the host file of that name there. False for anything else: a line the
// loop takes otherwise (a leading "@", "echo", "cd..." as the file name, a directory without
// its leading backslash), a file name with a path or wildcards, a program that is missing or
// only the user's shell, a line too long to run, a line more or fewer.
bool batch_runs_only(std::string_view text, const LaunchTarget& target);

// The outer batch loop: starts orbik in the system's directory, stops on exit code 255, and on
// 0 takes the "orlaunch.bat" orbik wrote there out of the way and runs its lines, then starts
// orbik again from the system's directory. Any other end of orbik stops the loop with a
// message. orbik's console output passes through the loop, which ends a line orbik left open.
#pragma once

#include <filesystem>
#include <iosfwd>

#include "platform/batch/batch_runner.h"

namespace batch {

inline constexpr int LOOP_DONE = 0;    // orbik ended with 255: the user quit
inline constexpr int LOOP_FAILED = 1;  // orbik could not start or ended otherwise

// Runs the loop with `system_directory` as the system's directory and `orbik` as the menu
// program's file; orbik's output and the loop's messages go to `messages`. Returns LOOP_DONE after
// a quit, LOOP_FAILED (message on `messages`) when orbik cannot be started, ends with another exit
// code or by a signal, or the system's directory cannot be entered.
int run_orbik_loop(const std::filesystem::path& system_directory,
                   const std::filesystem::path& orbik, ProgramHost& host, std::ostream& messages);

}  // namespace batch

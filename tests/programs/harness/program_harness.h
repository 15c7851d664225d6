// The program harness: runs a program's main routine in a forked child on the headless
// presenter, with a script of input, a virtual clock and a scratch directory as its current
// directory, and collects the exit code, the console output and the screenshots.
//
// Script language, one command per line ('#' starts a comment line; blank lines are skipped):
//   key NAME[+NAME...]     a key press with modifiers: "key enter", "key shift+tab",
//                          "key alt+f4", "key ctrl+c", "key ctrl+break", "key a", "key f10"
//   type TEXT              the characters of the rest of the line, each as its key press;
//                          one beyond ASCII (UTF-8) as a key a host layout gives it with
//   click NAME             a left click (press, release) on the centre of the object NAME,
//                          found as REQ_FIND_BY_NAME finds it (front window first)
//   doubleclick NAME       two clicks in quick succession on the object NAME
//   clickat X Y            a left click at screen pixel X, Y
//   move X Y               the pointer to X, Y
//   close                  the window manager closes the program's window (its close button)
//   wait N[ms|s|m]         the virtual clock moves on N (hundredths without a unit is not
//                          allowed: give the unit); the program runs meanwhile
//   screenshot FILE.png    the screen as it is shown, written to the screenshot directory
//   expect-window NAME     ends the run with exit code 123 when no open window or object
//                          has that name (a check inside the script)
// Each command is given when the program asks for input with its queue empty, so that a
// command acts on the screen the earlier commands produced. When the script is done and the
// program asks for input again, the run ends with exit code kScriptExhausted.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/toolkit/clock.h"

namespace harness {

inline constexpr int kScriptExhausted = 124;
inline constexpr int kExpectFailed = 123;
inline constexpr int kTimedOut = 125;

struct ProgramSpec {
    std::function<int()> main;                      // e.g. orbik_main
    std::string script;                             // the input, in the language above
    std::filesystem::path directory;                // the scratch directory (created when missing)
    std::filesystem::path screenshots;              // where screenshots go; empty: `directory`
    ClockReading start{1993, 12, 27, 10 * 360000};  // the virtual clock's start
    int timeoutSeconds = 60;                        // real time before the child is killed
    bool noDisplay = false;                         // the presenter fails to open (no VGA path)
    // Runs in the child once the screenshot `path` is written: what happens meanwhile on the
    // machine, at that point of the script (a file moved by another program).
    std::function<void(const std::filesystem::path& path)> afterScreenshot;
};

struct ProgramRun {
    int exitCode = -1;    // the main routine's result, or one of the k* codes
    int signal = 0;       // the signal that ended the child, 0 when none
    std::string console;  // everything written to stdout and stderr, in order
    std::vector<std::filesystem::path> screenshots;  // in the order taken
    std::string error;  // a script error or a harness failure, empty when none

    bool ScriptExhausted() const { return exitCode == kScriptExhausted; }
};

// Runs `spec.main` in a child process and waits for it.
ProgramRun RunProgram(const ProgramSpec& spec);

// The state directory (XDG_STATE_HOME) of a run in `directory`, where the DOS layer keeps its
// clock offset: one per run, made by RunProgram when the directory takes it.
std::filesystem::path StateDirectory(const std::filesystem::path& directory);

}  // namespace harness

// The input scripts of the headless presenter (the language is described in
// tests/programs/harness/program_harness.h): parsed into steps, each carried out when the
// program asks for input with its queue empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/toolkit/presenter.h"

struct ScriptStep {
    enum class Kind { Input, Click, DoubleClick, Wait, Screenshot, ExpectWindow };
    Kind kind = Kind::Input;
    std::vector<HostInput> input;  // Input: the host input to give
    std::string argument;          // Click, DoubleClick, ExpectWindow: a name; Screenshot: a file
    int64_t hundredths = 0;        // Wait
    int line = 0;                  // where it stands in the script
};

// Appends a left click at `at` (a move, then press and release), `clicks` times.
void AppendClick(std::vector<HostInput>& out, Position at, int clicks);

// Parses `text`; false with `error` naming the line when a command is not understood.
bool ParseInputScript(const std::string& text, std::vector<ScriptStep>& steps, std::string& error);

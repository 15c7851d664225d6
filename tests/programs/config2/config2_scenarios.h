// What the scenarios of the menu, system settings, colour and sort windows share besides
// ocfg4_scenario.h: script pieces and the settings file written and read as bytes.
#pragma once

#include <filesystem>
#include <string>

#include "tests/programs/config/ocfg4_scenario.h"

namespace config2_test {

// Script lines: the key presses that empty the focused field of up to `length` characters.
std::string clear_field(int length);

// Writes orbiksys.cfg in `directory` with one settings record of these four values.
void write_settings(const std::filesystem::path& directory, const std::string& scheme,
                    const std::string& opener, const std::string& blank,
                    const std::string& bounce);
// The bytes of the file at `path` ("" when it is missing).
std::string file_bytes(const std::filesystem::path& path);

// The VGA colour index (0 to 15) of screen pixel `column`, `line` in the screenshot `png`; -1
// when the file cannot be read or the pixel is no VGA colour.
int screen_color(const std::filesystem::path& png, int column, int line);

}  // namespace config2_test

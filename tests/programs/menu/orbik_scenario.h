// A scratch system directory for running orbik_main through the program harness: the resource
// file, an entry file and a settings file written record by record, a drive D: mapped to a
// folder of the scratch directory for the programs the entries name, and the bytes of the
// files the run leaves.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/programs/harness/program_harness.h"

namespace orbik_test {

struct Entry {
    std::string description;
    std::string drive;
    std::string path;
    std::string filename;
    std::string arguments;
    std::string password;
    std::string menu = "MAIN";
    std::string is_menu = "N";
};

// A program entry and a sub-menu record as the configuration program writes them.
Entry program(std::string description, std::string path, std::string filename,
              std::string arguments = "", std::string menu = "MAIN", std::string password = "");
Entry submenu(std::string name, std::string parent = "MAIN");

// The four lines of an entry's batch file, each ending CR LF.
std::string entry_batch(std::string_view drive, std::string_view directory,
                        std::string_view filename, std::string_view arguments);

class OrbikScenario : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends the records to "orbikdat.cfg".
    void write_entries(const std::vector<Entry>& entries);
    // Writes "orbiksys.cfg" with one record of these fields.
    void write_settings(const char* scheme, const char* opener, const char* blank,
                        const char* bounce);
    // Replaces "orbiksys.cfg" with the record a run after a launch finds: scheme 5, no
    // opening window, 4 minutes, 10 seconds.
    void settings_after_launch();
    // Makes an empty file `relative` under the scratch directory, or under the folder of
    // drive D: with `on_drive_d`.
    void make_file(std::string_view relative, bool on_drive_d = false,
                   std::string_view content = "");
    // The bytes of `name` in the scratch directory; nullopt when it does not exist.
    std::optional<std::string> file(std::string_view name) const;

    // Runs orbik_main with `script`, the virtual clock starting at `clock_start`;
    // `before_start` runs in the child just before orbik_main.
    harness::ProgramRun run(const std::string& script, bool no_display = false,
                            const std::function<void()>& before_start = {});

    ClockReading clock_start{1993, 12, 27, 10 * 360000};  // 10:00:00 am
    // What happens in the child once a screenshot is written (harness::ProgramSpec).
    std::function<void(const std::filesystem::path&)> after_screenshot;
    std::filesystem::path directory;  // the system's directory of the run
    std::filesystem::path drive_d;    // the host folder of D:
    std::filesystem::path screenshots;
};

// The smallest rectangle of pixels that are not black in the PNG screenshot `png`, as
// {left, top, right, bottom}; nullopt when the file cannot be read or is all black.
std::optional<std::array<int, 4>> lit_area(const std::filesystem::path& png);

// Whether the PNG screenshot `png` shows `text` in the display's 8x16 font, black on a
// background without black, somewhere on the screen.
bool shows_text(const std::filesystem::path& png, std::string_view text);

}  // namespace orbik_test

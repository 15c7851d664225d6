// Scenarios of ocfg4 in the program harness: a scratch directory with ocfgres.dat and, when a
// test gives them, entry records; drives mapped in the child; and a report of the screen at
// every wait for input ("@ " lines on the console: the open windows, front first, the texts
// of the watched objects and the current DOS directory), so that a test reads what the user
// saw after each step of its script.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/programs/harness/program_harness.h"

namespace ocfg4_test {

// One record of orbikdat.cfg: its status byte and the values of its eight fields.
struct EntryRecord {
    char status = 'c';
    std::string description, drive, path, filename, arguments, password, menu, is_menu;

    bool operator==(const EntryRecord&) const = default;
};
std::ostream& operator<<(std::ostream& out, const EntryRecord& record);

// A program entry of `menu` and a menu record, as ocfg4 writes them.
EntryRecord program_entry(std::string description, std::string menu = "MAIN",
                          std::string password = "");
EntryRecord menu_record(std::string name, std::string parent = "MAIN");

struct Scenario {
    std::string script;
    // Objects whose text the report shows (a list: its items' texts, "|" between them).
    std::vector<std::string> watch;
    // Drives mapped in the child before ocfg4 starts: letter and host directory.
    std::vector<std::pair<char, std::filesystem::path>> drives;
    bool noDisplay = false;
};

struct Ocfg4Run {
    harness::ProgramRun program;
    std::vector<std::string> screens;  // the report lines, in order, without the "@ "
    // The index of the first screen at or after `from` that holds every one of `parts` (a part
    // "^text" only at the screen's start: its windows, front first), or -1.
    int find(const std::vector<std::string>& parts, int from = 0) const;
};

// A fresh scratch directory holding ocfgres.dat (and orbikdat.cfg with `entries` when given).
std::filesystem::path prepare_directory(const std::string& name,
                                        const std::vector<EntryRecord>& entries = {});

// Another program's turn in a run: done once in the child (in the scratch directory) when a
// screen first holds every one of `when` (matched as Ocfg4Run::find matches), before the
// next step of the script is given. Interludes take their turns in order.
struct Interlude {
    std::vector<std::string> when;
    std::function<void()> act;
};

// Runs ocfg4_main in `directory` with the scenario; `before_start` runs in the child just
// before it (the drives mapped), to leave the program-wide state as an earlier event would;
// `after_screenshot` in the child once a screenshot is written (harness::ProgramSpec);
// `interludes` give another program its turns.
Ocfg4Run run_ocfg4(const std::filesystem::path& directory, const Scenario& scenario,
                   const std::function<void()>& before_start = {},
                   const std::function<void(const std::filesystem::path&)>& after_screenshot = {},
                   const std::vector<Interlude>& interludes = {});

// The records of orbikdat.cfg in `directory`, in file order.
std::vector<EntryRecord> read_entries(const std::filesystem::path& directory);

// Everything the screens said, one per line: printed when a test fails.
std::string describe(const Ocfg4Run& run);

// Script lines: the key presses that empty the focused field of up to `length` characters.
std::string clear_field(int length);

// Writes orbiksys.cfg in `directory` with one settings record of these four values.
void write_settings(const std::filesystem::path& directory, const std::string& scheme,
                    const std::string& opener, const std::string& blank, const std::string& bounce);

// The bytes of the file at `path` ("" when it is missing).
std::string file_bytes(const std::filesystem::path& path);

}  // namespace ocfg4_test

// Every file name orbik and ocfg4 open or write, each put there as something that is no plain
// file of the user's (special_data_file.h): a FIFO, a device, a directory, another user's symlink
// in a directory everyone can write. One row per program, name and kind: how to reach the moment
// the program touches the name, what it must say then (the words a damaged or unreadable file
// of that kind gets), how it ends, and what stands under the name afterwards. Each program's
// test binary runs its own rows through check_special_file_row; the checks are the same for
// both: the run neither blocks (the harness's alarm ends a blocked child) nor crashes, it says
// what the row says, a link's target keeps its bytes, and nothing is left behind.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/programs/harness/program_harness.h"
#include "tests/programs/harness/special_data_file.h"

namespace harness {

enum class Program { orbik, ocfg4 };

// What stands under the name after the run.
enum class Afterwards {
    kept,      // what was planted, as it was
    replaced,  // the program's own regular file (a link's target untouched)
    removed,   // nothing (a stale temporary file the program cleared away, say)
};

struct SpecialFileRow {
    Program program;
    std::string name;  // relative to the system directory: "orbikdat.cfg", ".state/orbik/dos-clock"
    SpecialFile kind;
    std::string script;
    int exitCode;
    std::vector<std::string> says;  // every text must be shown (a box) or printed (the console)
    Afterwards afterwards;
    std::string leaves;  // a name the run adds beside the files it found ("" when none)
};

std::ostream& operator<<(std::ostream& out, const SpecialFileRow& row);

// Every row of both programs.
const std::vector<SpecialFileRow>& special_file_rows();

// What the program under test showed or printed: whether the run said `text`.
using SaysText = std::function<bool(const ProgramRun& run, const std::string& text)>;

// Plants the row's file in `directory` (the system directory, its other files in place; a
// link leads to a file holding `victim_bytes`), runs the program with the row's script through
// `run`, takes the planted file away again and checks the run and what it left. Returns the run
// for a program's own further checks; `also` runs before the planted file is taken away.
ProgramRun check_special_file_row(const SpecialFileRow& row, const std::filesystem::path& directory,
                                  const std::string& victim_bytes,
                                  const std::function<ProgramRun(const std::string&)>& run,
                                  const SaysText& says,
                                  const std::function<void(const ProgramRun&)>& also = {});

}  // namespace harness

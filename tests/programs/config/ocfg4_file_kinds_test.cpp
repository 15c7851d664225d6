// ocfg4 and every file name it opens or writes, each a FIFO, a directory or another user's
// symlink: the rows of the table both programs share (special_file_table.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/programs/config/ocfg4_scenario.h"
#include "tests/programs/harness/special_file_table.h"

namespace ocfg4_test {
namespace {

namespace fs = std::filesystem;

// In a box the report shows ("@ INFO_WINDOW ..."), or a console line of the program's own.
bool says(const harness::ProgramRun& run, const std::string& text) {
    std::istringstream lines(run.console);
    for (std::string line; std::getline(lines, line);) {
        const bool report = line.rfind("@ ", 0) == 0;
        if (report && line.rfind("@ INFO_WINDOW ", 0) != 0) continue;
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(Ocfg4SpecialFiles, NoFileNameBlocksTheProgramOrLeadsItIntoAnotherUsersFile) {
    for (const harness::SpecialFileRow& row : harness::special_file_rows()) {
        if (row.program != harness::Program::ocfg4) continue;
        SCOPED_TRACE(testing::Message() << row);
        if (!harness::can_plant(row.kind)) continue;
        // Out of order, so that a sort has to write its copy.
        const EntryRecord zork = program_entry("Zork");
        const EntryRecord game = program_entry("Game");
        const fs::path directory = prepare_directory("special", {zork, game});
        write_settings(directory, "5", "I", "4", "10");
        std::string victim = "precious data\n";
        for (const char* name : {"orbikdat.cfg", "orbiksys.cfg", "ocfgres.dat"}) {
            if (row.name == name) victim = file_bytes(directory / name);
        }
        harness::check_special_file_row(
            row, directory, victim,
            [&](const std::string& script) {
                Scenario scenario;
                scenario.script = script;
                return run_ocfg4(directory, scenario).program;
            },
            says,
            [&](const harness::ProgramRun&) {
                // The entries change only where the run said they did.
                if (row.name == "orbikdat.cfg") return;
                const auto said = [&](const char* text) {
                    return std::find(row.says.begin(), row.says.end(), text) != row.says.end();
                };
                std::vector<EntryRecord> expected{zork, game};
                if (said("Orbik Entry Deleted!")) expected = {game};
                if (said("Sort Completed!")) expected = {game, zork};
                EXPECT_EQ(read_entries(directory), expected);
            });
    }
}

}  // namespace
}  // namespace ocfg4_test

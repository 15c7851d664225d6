// orbik and every file name it opens or writes, each a FIFO, a directory or another user's
// symlink: the rows of the table both programs share (special_file_table.h).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/programs/harness/special_file_table.h"
#include "tests/programs/menu/orbik_scenario.h"

namespace orbik_test {
namespace {

namespace fs = std::filesystem;

class OrbikSpecialFiles : public OrbikScenario {};

TEST_F(OrbikSpecialFiles, NoFileNameBlocksTheProgramOrLeadsItIntoAnotherUsersFile) {
    make_file("game.exe", true);
    write_entries({program("Game", "\\", "game.exe")});
    const std::string entries = *file("orbikdat.cfg");
    const std::string resources = *file("orbikres.dat");
    // Shown in a box of any screenshot, or printed.
    const harness::SaysText says = [](const harness::ProgramRun& run, const std::string& text) {
        if (run.console.find(text) != std::string::npos) return true;
        for (const fs::path& screenshot : run.screenshots) {
            if (shows_text(screenshot, text)) return true;
        }
        return false;
    };
    for (const harness::SpecialFileRow& row : harness::special_file_rows()) {
        if (row.program != harness::Program::orbik) continue;
        SCOPED_TRACE(testing::Message() << row);
        if (!harness::can_plant(row.kind)) continue;
        for (const char* name : {"orbikdat.cfg", "orbiksys.cfg", "orbikres.dat", "orlaunch.bat"}) {
            fs::remove(directory / name);
        }
        make_file("orbikdat.cfg", false, entries);
        make_file("orbikres.dat", false, resources);
        settings_after_launch();  // no opening window
        std::string victim = "precious data\n";
        if (row.name == "orbikdat.cfg") victim = entries;
        if (row.name == "orbiksys.cfg") victim = *file("orbiksys.cfg");
        if (row.name == "orbikres.dat") victim = resources;
        harness::check_special_file_row(
            row, directory, victim, [&](const std::string& script) { return run(script); }, says,
            [&](const harness::ProgramRun& result) {
                // What a launch writes is the entry's batch file, whatever stood there.
                if (result.exitCode == 0) {
                    EXPECT_EQ(file("orlaunch.bat"), entry_batch("d:", "\\", "game.exe", ""));
                }
            });
    }
}

}  // namespace
}  // namespace orbik_test

// ocfg4's windows once its resource file is gone from under it: the file was opened at the
// start and keeps serving every window; a window that cannot be loaded is reported and left
// out, and the window beneath answers as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/programs/config/ocfg4_scenario.h"
#include "tests/programs/harness/broken_resource_file.h"

namespace ocfg4_test {
namespace {

namespace fs = std::filesystem;

// The hook given to run_ocfg4 takes the file away at the screenshot, which the script asks for
// once the main window is up. The entry editor and the info box are opened only after that, so
// both have to come from the file ocfg4 already holds open.
TEST(Ocfg4ResourceFile, AFileGoneAfterTheStartStillServesEveryWindow) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& directory)> meanwhile;
    };
    const Case cases[] = {
        {"moved", [](const fs::path& d) { fs::rename(d / "ocfgres.dat", d / "elsewhere.dat"); }},
        {"deleted", [](const fs::path& d) { fs::remove(d / "ocfgres.dat"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path directory = prepare_directory("resource-file-gone");
        Scenario scenario;
        scenario.script =
            "expect-window OCFG_MAIN_WINDOW\nscreenshot gone.png\n"
            "key alt+a\nexpect-window OCFG_ADD_EDIT_WINDOW\nkey alt+c\n"
            "key alt+e\nexpect-window INFO_WINDOW\nkey enter\nkey alt+q\n";
        const Ocfg4Run run = run_ocfg4(directory, scenario, {}, [&c, directory](const fs::path&) {
            c.meanwhile(directory);
        });
        EXPECT_EQ(run.program.exitCode, 0) << describe(run);
        EXPECT_GE(run.find({"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW"}), 0) << describe(run);
        // The directory was prepared without entries, so Alt+E has nothing to list and brings up
        // the info box, a second window loaded after the file has gone.
        EXPECT_GE(run.find(
                      {"^INFO_WINDOW OCFG_MAIN_WINDOW", "INFO_L1=There are no Orbik entries to"}),
                  0)
            << describe(run);
        EXPECT_EQ(run.program.console.find("ocfgres.dat"), std::string::npos) << describe(run);
    }
}

TEST(Ocfg4ResourceFile, AWindowThatCannotBeLoadedIsReportedAndLeftOut) {
    struct Case {
        const char* what;
        const char* window;  // damaged: its entry names CHOICE_WINDOW's inode
        const char* script;  // ends in Alt+Q on the main window
    };
    const Case cases[] = {
        {"the info box", "INFO_WINDOW", "key alt+e\nkey alt+q\n"},
        {"the entry editor", "OCFG_ADD_EDIT_WINDOW", "key alt+a\nkey alt+q\n"},
        {"the file chooser", "FILE_WINDOW", "key alt+a\nkey alt+f\nkey alt+c\nkey alt+q\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path directory = prepare_directory("damaged-window");
        // The damage is done to the scratch directory's own copy of the resource file, which
        // prepare_directory makes afresh for each case.
        harness::point_window_at(directory / "ocfgres.dat", c.window, "CHOICE_WINDOW");
        Scenario scenario;
        scenario.script = c.script;
        const Ocfg4Run run = run_ocfg4(directory, scenario);
        // Each script ends with Alt+Q, so a normal exit shows that the main window still took keys
        // after the load failed. In the file chooser case, Alt+C must first reach the editor
        // beneath.
        EXPECT_EQ(run.program.exitCode, 0) << describe(run);
        EXPECT_NE(run.program.console.find(std::string("ocfgres.dat is damaged: ~UIW_WINDOW~") +
                                           c.window +
                                           ": the window inside is named \"CHOICE_WINDOW\", and a "
                                           "window is stored under its own name.\n"),
                  std::string::npos)
            << describe(run);
        // Searches the screen reports and not the whole console, because the message expected
        // above contains the window's name itself.
        for (const std::string& screen : run.screens) {
            EXPECT_EQ(screen.find(c.window), std::string::npos) << screen;
        }
    }
}

}  // namespace
}  // namespace ocfg4_test

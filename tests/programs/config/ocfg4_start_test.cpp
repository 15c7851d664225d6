// ocfg4's start-up, event loop and end: the VGA path, the files it opens, the keys it drops.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include <filesystem>

#include "tests/programs/config/ocfg4_scenario.h"
#include "tests/programs/harness/broken_resource_file.h"
#include "tests/support/permissions_bind.h"

namespace ocfg4_test {
namespace {

namespace fs = std::filesystem;

TEST(Ocfg4Start, WithoutADisplayPrintsTheVgaLineAndEndsWithZeroBeforeTheEntryFile) {
    const fs::path directory = prepare_directory("novga");
    Scenario scenario;
    scenario.noDisplay = true;
    const Ocfg4Run run = run_ocfg4(directory, scenario);
    EXPECT_EQ(run.program.exitCode, 0) << describe(run);
    EXPECT_NE(run.program.console.find("\n  Orbik v4.0 requires a VGA color card to run ...\n\n"),
              std::string::npos)
        << describe(run);
    EXPECT_TRUE(run.screens.empty()) << describe(run);
    // The settings file was opened (created empty) first; nothing after the display exists.
    EXPECT_TRUE(fs::exists(directory / "orbiksys.cfg"));
    EXPECT_EQ(fs::file_size(directory / "orbiksys.cfg"), 0u);
    EXPECT_FALSE(fs::exists(directory / "orbikdat.cfg"));
}

TEST(Ocfg4Start, AMainWindowThatCannotBeLoadedEndsWithALineAndExitCodeZero) {
    for (const harness::BrokenResourceCase& c : harness::kBrokenResourceCases) {
        SCOPED_TRACE(c.what);
        const fs::path directory = prepare_directory("broken-resources");
        harness::break_resource_file(directory / "ocfgres.dat", c.damage, ORBIK_RESOURCE_FILE,
                                     "OCFG_MAIN_WINDOW");
        Scenario scenario;
        scenario.script = "key alt+q\n";
        const Ocfg4Run run = run_ocfg4(directory, scenario);
        // Not a grey screen that no key ends: the program is over before the script begins.
        EXPECT_EQ(run.program.exitCode, 0) << describe(run);
        EXPECT_EQ(run.program.console,
                  harness::broken_resource_line(c, "ocfgres.dat", "OCFG_MAIN_WINDOW"));
        EXPECT_EQ(fs::file_size(directory / "orbiksys.cfg"), 0u);
    }
}

TEST(Ocfg4Start, QuitClosesTheMainWindowAndEndsWithZero) {
    const fs::path directory = prepare_directory("quit");
    Scenario scenario;
    scenario.script = "expect-window OCFG_MAIN_WINDOW\nkey alt+q\n";
    const Ocfg4Run run = run_ocfg4(directory, scenario);
    EXPECT_EQ(run.program.exitCode, 0) << describe(run);
    ASSERT_FALSE(run.screens.empty()) << describe(run);
    EXPECT_EQ(run.screens.front().rfind("OCFG_MAIN_WINDOW | focus=OCFG_MAIN_ADD", 0), 0u)
        << describe(run);
    // Both data files exist and hold no record: nothing is written by a start and a quit.
    EXPECT_EQ(fs::file_size(directory / "orbiksys.cfg"), 0u);
    EXPECT_EQ(fs::file_size(directory / "orbikdat.cfg"), 0u);
}

TEST(Ocfg4Start, TheEntryFileItCreatesIsReadableAndWritableByItsOwnerOnly) {
    const fs::path directory = prepare_directory("private");
    Scenario scenario;
    scenario.script = "expect-window OCFG_MAIN_WINDOW\n";
    const Ocfg4Run run = run_ocfg4(directory, scenario);
    EXPECT_TRUE(run.program.ScriptExhausted()) << describe(run);
    struct stat info {};
    ASSERT_EQ(stat((directory / "orbikdat.cfg").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

struct KeyCase {
    const char* name;
    const char* script;
    int exitCode;
};

std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.script; }

class Ocfg4Keys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(Ocfg4Keys, EndTheLoopOnlyAsTheyShould) {
    const KeyCase& c = GetParam();
    const Ocfg4Run run = run_ocfg4(prepare_directory(c.name), Scenario{c.script, {}, {}, false});
    EXPECT_EQ(run.program.exitCode, c.exitCode) << c.script << "\n" << describe(run);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Ocfg4Keys,
    ::testing::Values(
        // Dropped as the very first events, and with the focus in a field: the program waits on.
        KeyCase{"alt_f4_ctrl_c", "key alt+f4\nkey ctrl+c\nexpect-window OCFG_MAIN_WINDOW\n",
                harness::kScriptExhausted},
        KeyCase{"in_a_field",
                "key alt+a\nkey ctrl+c\nkey alt+f4\nexpect-window OCFG_ADD_EDIT_WINDOW\n",
                harness::kScriptExhausted},
        // Ctrl+Break is an exit request the window manager answers with CC_EXIT.
        KeyCase{"ctrl_break", "key ctrl+break\n", 0},
        // The window manager's close is Exit, in the main window and in a dialog over it.
        KeyCase{"close", "close\n", 0},
        KeyCase{"close_in_a_dialog", "key alt+a\nexpect-window OCFG_ADD_EDIT_WINDOW\nclose\n", 0}),
    [](const auto& test) { return std::string(test.param.name); });

// An entry file ocfg4 may only read (file permissions bound for root too, as root may
// write any file): it says so at once, offers nothing that writes the file, and the file
// stays as it was.
TEST(Ocfg4Start, AReadOnlyEntryFileIsSaidAtOnceAndNothingWritesIt) {
    const fs::path directory =
        prepare_directory("read_only_entries", {program_entry("Game"), menu_record("Tools")});
    const fs::path entries = directory / "orbikdat.cfg";
    fs::permissions(entries, fs::perms(0444));
    const std::vector<EntryRecord> before = read_entries(directory);
    Scenario scenario;
    scenario.script =
        "expect-window INFO_WINDOW\nkey enter\nkey alt+a\nkey enter\nkey alt+d\nkey enter\n"
        "key alt+q\n";
    const support::PermissionsBind permissions_bind;
    const Ocfg4Run run = run_ocfg4(directory, scenario);
    EXPECT_EQ(run.program.exitCode, 0) << describe(run);
    ASSERT_FALSE(run.screens.empty()) << describe(run);
    EXPECT_EQ(run.find({"^INFO_WINDOW OCFG_MAIN_WINDOW", "INFO_L1=The entry file is read-only!",
                        "INFO_L2=Entries can only be looked at."}),
              0)
        << describe(run);
    // Add and Delete answer with the same box, and open no window.
    EXPECT_EQ(run.find({"^INFO_WINDOW OCFG_MAIN_WINDOW", "INFO_L1=The entry file is read-only!"},
                       2),
              2)
        << describe(run);
    EXPECT_EQ(run.find({"^OCFG_ADD_EDIT_WINDOW"}), -1) << describe(run);
    EXPECT_EQ(run.find({"^OCFG_ENTRY_WINDOW"}), -1) << describe(run);
    EXPECT_EQ(read_entries(directory), before);
}

}  // namespace
}  // namespace ocfg4_test

// Start-up and shut-down: the settings record, the opening window, the exit codes and console
// lines, and files that are missing or damaged.
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "tests/programs/harness/broken_resource_file.h"
#include "tests/programs/menu/orbik_scenario.h"
#include "tests/support/permissions_bind.h"

namespace orbik_test {
namespace {

using namespace std::string_literals;

// The settings record as the menu program writes it: status byte and the four fields.
std::string settings_bytes(const std::string& opener) {
    return "c5\0\0"s + opener + "\0"s + "4\0"s + "10\0"s;
}

class OrbikStartup : public OrbikScenario {};

TEST_F(OrbikStartup, FirstStartInAnEmptyDirectoryWritesTheDefaultsAndShowsTheOpeningWindow) {
    const harness::ProgramRun result =
        run("expect-window ORBIK_OPENER\n"
            "key enter\n"
            "expect-window ORBIK_MAIN_WINDOW\n"
            "key alt+q\n");
    EXPECT_EQ(result.exitCode, 255) << result.console;
    EXPECT_EQ(result.console, "Thanks for using Orbik v4.0!\n");
    EXPECT_EQ(file("orbiksys.cfg"), settings_bytes("L"));
    EXPECT_EQ(file("orbikdat.cfg"), "");
    EXPECT_EQ(file("orlaunch.bat"), std::nullopt);
    // The entry file will hold passwords: only its owner may read it.
    const auto permissions = std::filesystem::status(directory / "orbikdat.cfg").permissions();
    EXPECT_EQ(permissions,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(OrbikStartup, TheOpeningWindowShowsAtTheFirstStartAndAfterAQuitButNotAfterALaunch) {
    make_file("ocfg4.exe");
    // First start: the opening window (modal) takes Enter; then the configuration program.
    harness::ProgramRun result = run("expect-window ORBIK_OPENER\nkey enter\nkey alt+c\n");
    EXPECT_EQ(result.exitCode, 0) << result.console;
    EXPECT_EQ(result.console, "Loading program, please standby ... ");
    EXPECT_EQ(file("orbiksys.cfg"), settings_bytes("I"));
    EXPECT_EQ(file("orlaunch.bat"), "@echo off\r\nocfg4.exe\r\n");

    // After a launch no opening window: Alt+Q reaches the main window at once.
    result = run("key alt+q\n");
    EXPECT_EQ(result.exitCode, 255) << result.console;
    EXPECT_EQ(file("orbiksys.cfg"), settings_bytes("L"));

    // After a quit it is back.
    result = run("expect-window ORBIK_OPENER\nkey enter\nkey alt+q\n");
    EXPECT_EQ(result.exitCode, 255) << result.console;
}

TEST_F(OrbikStartup, TheOpenerFlagMustBeACapitalL) {
    for (const char* flag : {"I", "l", "X", ""}) {
        write_settings("5", flag, "4", "10");
        const harness::ProgramRun result = run("key alt+q\n");
        EXPECT_EQ(result.exitCode, 255) << "flag '" << flag << "'";
        std::filesystem::remove(directory / "orbiksys.cfg");
    }
}

TEST_F(OrbikStartup, QuitDeletesTheLaunchFileAndEndsWith255) {
    make_file("orlaunch.bat", false, "@echo off\r\nold.exe\r\n");
    write_settings("3", "I", "4", "10");
    const harness::ProgramRun result = run("key alt+q\n");
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_EQ(result.console, "Thanks for using Orbik v4.0!\n");
    EXPECT_EQ(file("orlaunch.bat"), std::nullopt);
    // Fields 1, 3 and 4 are written back as they were read.
    EXPECT_EQ(file("orbiksys.cfg"),
              "c3\0\0L\0"s
              "4\0"s
              "10\0"s);
}

TEST_F(OrbikStartup, AnEndWithoutALaunchCountsAsALaunchAndKeepsTheOldBatchFile) {
    // Ctrl+Break is an exit request the window manager answers with CC_EXIT.
    make_file("orlaunch.bat", false, "@echo off\r\nold.exe\r\n");
    write_settings("5", "L", "4", "10");
    const harness::ProgramRun result = run("key enter\nkey ctrl+break\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.console, "Loading program, please standby ... ");
    EXPECT_EQ(file("orlaunch.bat"), "@echo off\r\nold.exe\r\n");
    EXPECT_EQ(file("orbiksys.cfg"), settings_bytes("I"));
}

TEST_F(OrbikStartup, TheWindowManagersCloseIsAQuitWhateverIsOpen) {
    const struct {
        const char* state;
        const char* script;
    } cases[] = {
        {"the opening window", "expect-window ORBIK_OPENER\nclose\n"},
        {"the main window", "key enter\nclose\n"},
        {"an info box", "key enter\nkey alt+l\nexpect-window INFO_WINDOW\nclose\n"},
        {"the password prompt",
         "key enter\nkey enter\nexpect-window PASSWORD_WINDOW\ntype se\nclose\n"},
        {"the blanked screen", "key enter\nkey ctrl+s\nwait 1s\nclose\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        make_file("orlaunch.bat", false, "@echo off\r\nold.exe\r\n");
        write_settings("5", "L", "4", "10");
        write_entries({program("Locked", "\\games", "game.exe", "", "MAIN", "secret")});
        const harness::ProgramRun result = run(c.script);
        EXPECT_EQ(result.exitCode, 255) << result.console;
        EXPECT_EQ(result.console, "Thanks for using Orbik v4.0!\n");
        EXPECT_EQ(file("orlaunch.bat"), std::nullopt);
        EXPECT_EQ(file("orbiksys.cfg"), settings_bytes("L"));
        std::filesystem::remove(directory / "orbikdat.cfg");
        std::filesystem::remove(directory / "orbiksys.cfg");
    }
}

TEST_F(OrbikStartup, AltF4AndCtrlCNeverReachTheWindows) {
    write_settings("5", "L", "4", "10");
    // Both would close the opening window or end the program if they got through.
    const harness::ProgramRun result =
        run("key alt+f4\nkey ctrl+c\nexpect-window ORBIK_OPENER\nkey enter\n"
            "key alt+f4\nkey ctrl+c\nkey alt+q\n");
    EXPECT_EQ(result.exitCode, 255) << result.console;
}

TEST_F(OrbikStartup, TheColourSchemeOfTheSettingsIsApplied) {
    // A scheme outside 1 to 6 applies the default, scheme 5.
    std::map<std::string, std::string> screens;
    for (const char* scheme : {"5", "3", "9"}) {
        std::filesystem::remove(directory / "orbiksys.cfg");
        write_settings(scheme, "I", "4", "10");
        const harness::ProgramRun result = run("screenshot scheme.png\nkey alt+q\n");
        ASSERT_EQ(result.screenshots.size(), 1u) << scheme;
        std::ifstream png(result.screenshots[0], std::ios::binary);
        screens[scheme] = std::string(std::istreambuf_iterator<char>(png), {});
    }
    EXPECT_NE(screens["3"], screens["5"]);
    EXPECT_EQ(screens["9"], screens["5"]);
}

TEST_F(OrbikStartup, WithoutAVgaDisplayTheMessageAndExitCode255) {
    write_settings("5", "I", "4", "10");
    const harness::ProgramRun result = run("", true);
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_EQ(result.console, "\n  Orbik v4.0 requires a VGA color card to run ...\n\n");
    EXPECT_EQ(file("orbiksys.cfg"), settings_bytes("I"));
}

TEST_F(OrbikStartup, AMainWindowThatCannotBeLoadedEndsWithALineAndExitCode255) {
    for (const harness::BrokenResourceCase& c : harness::kBrokenResourceCases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(directory / "orbikres.dat");
        std::filesystem::copy_file(ORBIK_RESOURCE_FILE, directory / "orbikres.dat");
        harness::break_resource_file(directory / "orbikres.dat", c.damage, OCFG_RESOURCE_FILE,
                                     "ORBIK_MAIN_WINDOW");
        std::filesystem::remove(directory / "orbiksys.cfg");
        write_settings("5", "L", "4", "10");
        make_file("orlaunch.bat", false, "@echo off\r\nold.exe\r\n");
        // Not a grey screen that no key ends: the program is over before the script begins.
        const harness::ProgramRun result = run("key alt+q\n");
        EXPECT_EQ(result.exitCode, 255) << result.console;
        EXPECT_EQ(result.console,
                  harness::broken_resource_line(c, "orbikres.dat", "ORBIK_MAIN_WINDOW"));
        // Nothing else changes: the settings as they were, the old batch file kept.
        EXPECT_EQ(file("orbiksys.cfg"), settings_bytes("L"));
        EXPECT_EQ(file("orlaunch.bat"), "@echo off\r\nold.exe\r\n");
    }
}

TEST_F(OrbikStartup, SaverTimesOutsideTheirRangesTakeTheDefaults) {
    // Blank delays that would blank at once (and lock the user out) or never: 4 minutes.
    for (const char* blank : {"0", "", "-5", "x", "61", "99"}) {
        SCOPED_TRACE(std::string("blank delay '") + blank + "'");
        std::filesystem::remove(directory / "orbiksys.cfg");
        write_settings("5", "I", blank, "10");
        const std::optional<std::string> before = file("orbiksys.cfg");
        harness::ProgramRun result = run("wait 239s\nkey alt+q\n");
        EXPECT_EQ(result.exitCode, 255);
        // The file keeps what it holds (only the opener flag is the program's to write).
        std::string expected = *before;
        expected[4] = 'L';
        EXPECT_EQ(file("orbiksys.cfg"), expected);
        std::filesystem::remove(directory / "orbiksys.cfg");
        write_settings("5", "I", blank, "10");
        result = run("wait 241s\nkey alt+q\n");
        EXPECT_EQ(result.exitCode, harness::kScriptExhausted);
    }
    // Logo intervals outside 1 to 120: the logo jumps every 10 seconds.
    for (const char* bounce : {"0", "", "-1", "121", "999"}) {
        SCOPED_TRACE(std::string("logo interval '") + bounce + "'");
        std::filesystem::remove(directory / "orbiksys.cfg");
        write_settings("5", "I", "4", bounce);
        const harness::ProgramRun result =
            run("key ctrl+s\nscreenshot first.png\nwait 9s\nscreenshot before.png\n"
                "wait 2s\nscreenshot after.png\n");
        ASSERT_EQ(result.screenshots.size(), 3u);
        const auto first = lit_area(result.screenshots[0]);
        ASSERT_TRUE(first.has_value());
        EXPECT_EQ(lit_area(result.screenshots[1]), first);
        EXPECT_NE(lit_area(result.screenshots[2]), first);
    }
}

TEST_F(OrbikStartup, DamagedDataFilesStartWithoutACrash) {
    struct Case {
        const char* what;
        std::string settings;  // empty: none
        std::string entries;
    };
    const std::string record(265, 'x');
    const Case cases[] = {
        {"settings of letters", "czzzzzzzzzz", ""},
        {"settings cut short", "c5\0"s, ""},
        {"settings with a bad status byte",
         "q5\0\0I\0"
         "4\0"
         "10\0"s,
         ""},
        {"settings of 0 and 999",
         "c9\0\0I\0"
         "0\0"
         "999"s,
         ""},
        {"entries with a bad status byte", "", "q" + record + "c" + record},
        {"entries cut short", "", "c" + record + "c" + record.substr(0, 100)},
        {"entries of all 0xFF", "", std::string(2 * 266, '\xff')},
        {"entries without terminators", "", "c" + record},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(directory / "orbiksys.cfg");
        std::filesystem::remove(directory / "orbikdat.cfg");
        if (!c.settings.empty()) make_file("orbiksys.cfg", false, c.settings);
        make_file("orbikdat.cfg", false, c.entries);
        // Walk the list, try a launch, quit from the main window wherever the focus is.
        const harness::ProgramRun result =
            run("key escape\nkey enter\nkey down\nkey enter\nkey enter\nkey alt+q\n");
        EXPECT_TRUE(result.exitCode == 255 || result.exitCode == harness::kScriptExhausted ||
                    result.exitCode == 0)
            << c.what << ": exit " << result.exitCode << " signal " << result.signal << "\n"
            << result.console;
        EXPECT_EQ(result.signal, 0) << c.what;
    }
}

TEST_F(OrbikStartup, ADelayOf60AndAnIntervalOf120FillTheirFields) {
    write_settings("5", "I", "60", "120");
    // 59 minutes without input leave the screen on: Alt+Q quits.
    harness::ProgramRun result = run("wait 59m\nkey alt+q\n");
    EXPECT_EQ(result.exitCode, 255);
    // After 60 minutes and a second the screen is blank and Alt+Q only wakes it.
    std::filesystem::remove(directory / "orbiksys.cfg");
    write_settings("5", "I", "60", "120");
    result = run("wait 3601s\nkey alt+q\n");
    EXPECT_EQ(result.exitCode, harness::kScriptExhausted);
}

// Data files and a directory that orbik may only read (file permissions bound for root too,
// as root may write anything): the menu shows the entries, and the launch, which must
// write the batch file, is refused with its message; nothing is written.
TEST_F(OrbikStartup, ReadOnlyFilesAreReadAndTheLaunchIsRefused) {
    make_file("game.exe", true);
    write_entries({program("Game", "\\", "game.exe")});
    settings_after_launch();
    const std::optional<std::string> entries = file("orbikdat.cfg");
    const std::optional<std::string> settings = file("orbiksys.cfg");
    for (const char* name : {"orbikdat.cfg", "orbiksys.cfg"}) {
        std::filesystem::permissions(directory / name, std::filesystem::perms(0444));
    }
    std::filesystem::permissions(directory, std::filesystem::perms(0555));
    const support::PermissionsBind permissions_bind;
    const harness::ProgramRun result =
        run("screenshot menu.png\nkey enter\nscreenshot refused.png\nkey enter\nkey alt+q\n");
    std::filesystem::permissions(directory, std::filesystem::perms(0755));
    EXPECT_EQ(result.exitCode, 255) << result.console;
    ASSERT_EQ(result.screenshots.size(), 2u) << result.console;
    // Enter launches the listed entry (an empty list would show no box): its record was read.
    EXPECT_TRUE(shows_text(result.screenshots[1], "Cannot write the launch batch file"));
    EXPECT_EQ(file("orlaunch.bat"), std::nullopt);
    EXPECT_EQ(file("orbikdat.cfg"), entries);
    EXPECT_EQ(file("orbiksys.cfg"), settings);
}

}  // namespace
}  // namespace orbik_test

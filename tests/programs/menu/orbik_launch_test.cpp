// Launching: the batch file of each kind of launch, the existence test, the password step,
// the best match, and the launches that must write nothing.
#include "tests/programs/menu/orbik_scenario.h"
#include "tests/support/ordinary_user.h"

namespace orbik_test {
namespace {

// SetUp prepares the first run. The tests call settings_after_launch again before a further run
// when the one before ended without a launch.
class OrbikLaunch : public OrbikScenario {
protected:
    void SetUp() override {
        OrbikScenario::SetUp();
        settings_after_launch();
    }
};

// The main window opens with the focus on the entry list and its first entry current, so
// "key enter" launches the first entry of MAIN.
TEST_F(OrbikLaunch, EachKindOfLaunchWritesItsBatchFile) {
    struct Case {
        const char* what;
        Entry entry;
        std::string script;
        std::string batch;
        int exit_code;
        const char* console;
    };
    const char* loading = "Loading program, please standby ... ";
    // The file name is followed by a blank even when the arguments are empty. The configuration
    // program, the database program and the shell get no drive or directory line, and the shell
    // prints its own banner in place of the loading line. In the last row "Ga" is enough to find
    // "Game", since a description has to begin with the typed text, not equal it.
    const Case cases[] = {
        {"an entry", program("Game", "\\games", "game.exe", "-x"), "key enter\n",
         entry_batch("d:", "\\games", "game.exe", "-x"), 0, loading},
        {"an entry in the root directory", program("Game", "\\", "game.exe", "-x"), "key enter\n",
         entry_batch("d:", "\\", "game.exe", "-x"), 0, loading},
        {"an entry without arguments", program("Game", "\\games", "game.exe"), "key enter\n",
         "@echo off\r\nd:\r\ncd\\games\r\ngame.exe \r\n", 0, loading},
        {"the configuration program", program("Game", "\\games", "game.exe"), "key alt+c\n",
         "@echo off\r\nocfg4.exe\r\n", 0, loading},
        {"the database program", program("Game", "\\games", "game.exe"), "key alt+d\n",
         "@echo off\r\norbd4.exe\r\n", 0, loading},
        {"the DOS shell", program("Game", "\\games", "game.exe"), "key alt+s\n",
         "@echo off\r\ncommand.com\r\n", 0,
         "Orbik v4.0 - DOS SHELL\nType 'EXIT' to return back to Orbik.\n"},
        {"the launch button", program("Game", "\\games", "game.exe", "-x"),
         "key tab\ntype Ga\nkey alt+l\n", entry_batch("d:", "\\games", "game.exe", "-x"), 0,
         loading},
    };
    // The programs must exist, or the run would show a box instead of writing a batch file. The
    // two copies of game.exe serve the entries in \games and in the root directory.
    make_file("ocfg4.exe");
    make_file("orbd4.exe");
    make_file("games/game.exe", true);
    make_file("game.exe", true);
    for (const Case& c : cases) {
        // Without the files of the row before, the first entry is this row's own and a batch file
        // found afterwards was written by this run.
        std::filesystem::remove(directory / "orbikdat.cfg");
        std::filesystem::remove(directory / "orlaunch.bat");
        settings_after_launch();
        write_entries({c.entry});
        const harness::ProgramRun result = run(c.script);
        EXPECT_EQ(result.exitCode, c.exit_code) << c.what << "\n" << result.console;
        // Compared whole, not searched, so additional output fails the row too.
        EXPECT_EQ(result.console, c.console) << c.what;
        EXPECT_EQ(file("orlaunch.bat"), c.batch) << c.what;
    }
}

TEST_F(OrbikLaunch, AMissingProgramShowsTheBoxAndWritesNothing) {
    // A batch file from earlier makes the check stronger: a refused launch must neither create one
    // nor empty, replace or delete the one that is there.
    make_file("orlaunch.bat", false, "@echo off\r\nold.exe\r\n");
    struct Case {
        const char* what;
        Entry entry;
        std::string script;
    };
    // Each row lacks its program in another way: gone.exe, ocfg4.exe and orbd4.exe are not made in
    // this test, a sub-menu has no program to start, and the last row has no entry that the typed
    // name could match.
    const Case cases[] = {
        {"an entry", program("Game", "\\games", "gone.exe"), "key enter\n"},
        {"the configuration program", program("Game", "\\games", "game.exe"), "key alt+c\n"},
        {"the database program", program("Game", "\\games", "game.exe"), "key alt+d\n"},
        {"a sub-menu named in the launch field", submenu("Games"),
         "key tab\ntype Games\nkey alt+l\n"},
        {"an empty entry file", {}, "key tab\ntype Game\nkey alt+l\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(directory / "orbikdat.cfg");
        // The row with an empty Entry is recognised by its missing description and writes no
        // records.
        if (!c.entry.description.empty()) write_entries({c.entry});
        // The box's OK closes it alone: Ctrl+Break then ends the loop with the main window
        // open, as an end without a launch.
        const harness::ProgramRun result =
            run(c.script +
                "expect-window INFO_WINDOW\nkey enter\nexpect-window "
                "ORBIK_MAIN_WINDOW\nkey ctrl+break\n");
        // Ctrl+Break gives 0 just as a launch does, so the exit code cannot show that nothing was
        // launched; the unchanged batch file does.
        EXPECT_EQ(result.exitCode, 0) << c.what << "\n" << result.console;
        EXPECT_EQ(file("orlaunch.bat"), "@echo off\r\nold.exe\r\n") << c.what;
        settings_after_launch();
    }
}

TEST_F(OrbikLaunch, AFieldThatWouldRunMoreThanTheProgramIsRefused) {
    // Entry files written by other means. The programs exist, so only the fields refuse.
    make_file("orlaunch.bat", false, "@echo off\r\nold.exe\r\n");
    make_file("games/game.exe", true);
    make_file("game.exe", true);
    make_file("a.exe", true);
    make_file("a b.exe", true);
    make_file("@x", true);
    make_file("x.exe", true);
    make_file("echo", true);
    make_file("tg/log.exe", true);
    // A folder that cannot be listed, where only exact host names reach a file: "a b.exe"
    // is found there as it stands, and its line would run a.exe. Root lists any folder: the
    // runs give up root's rights over files.
    make_file("locked/a b.exe", true);
    make_file("locked/a.exe", true);
    std::filesystem::permissions(drive_d / "locked", std::filesystem::perms::owner_write |
                                                         std::filesystem::perms::owner_exec);
    struct Case {
        const char* what;
        Entry entry;
    };
    const Case cases[] = {
        {"a leading @ (the loop would run x.exe)", program("X", "\\", "@x", "q")},
        {"a directory without its leading backslash", program("Log", "tg", "log.exe")},
        {"echo as the file name", program("Echo", "\\", "echo")},
        {"a wildcard in the file name", program("Log", "\\tg", "*.EXE")},
        {"CR LF in the arguments", program("Game", "\\games", "game.exe", "-x\r\nevil.exe")},
        {"a line feed in the arguments", program("Game", "\\games", "game.exe", "-x\nevil.exe")},
        {"a tab in the arguments", program("Game", "\\games", "game.exe", "-x\t-y")},
        {"DEL in the arguments", program("Game", "\\games", "game.exe", "-x\x7f")},
        {"a line feed in the directory", program("Game", "\\games\nevil.exe", "game.exe")},
        {"a blank in the directory", program("Game", "\\games x", "game.exe")},
        {"a control byte in the file name", program("Game", "\\", "game.exe\x1b")},
        {"a blank in the file name", program("Game", "\\", "a b.exe")},
        {"a blank in the file name, in a folder that cannot be listed",
         program("Game", "\\locked", "a b.exe")},
        {"a control byte in the drive",
         [] {
             Entry entry = program("Game", "\\", "game.exe");
             entry.drive = "d:\n";
             return entry;
         }()},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(directory / "orbikdat.cfg");
        write_entries({c.entry});
        const harness::ProgramRun result =
            run("key enter\nexpect-window INFO_WINDOW\nscreenshot box.png\nkey enter\n"
                "expect-window ORBIK_MAIN_WINDOW\nkey ctrl+break\n",
                false, support::ObeyFilePermissions);
        EXPECT_EQ(result.exitCode, 0) << c.what << "\n" << result.console;
        EXPECT_EQ(file("orlaunch.bat"), "@echo off\r\nold.exe\r\n") << c.what;
        if (result.screenshots.size() != 1u) {
            // A launch: the other rows start again from the earlier file.
            ADD_FAILURE() << c.what << ": no box\n" << result.console;
            make_file("orlaunch.bat", false, "@echo off\r\nold.exe\r\n");
            settings_after_launch();
            continue;
        }
        EXPECT_TRUE(shows_text(result.screenshots[0], "Cannot find file belonging to the"))
            << c.what;
        EXPECT_TRUE(shows_text(result.screenshots[0], "description.  Check configuration!"))
            << c.what;
        settings_after_launch();
    }
    // Blanks in the arguments stay: they separate the arguments.
    std::filesystem::remove(directory / "orbikdat.cfg");
    write_entries({program("Game", "\\games", "game.exe", "-x  -y")});
    EXPECT_EQ(run("key enter\n", false, support::ObeyFilePermissions).exitCode, 0);
    EXPECT_EQ(file("orlaunch.bat"), entry_batch("d:", "\\games", "game.exe", "-x  -y"));
}

TEST_F(OrbikLaunch, AnEmptyLaunchFieldAsksForAnEntry) {
    write_entries({program("Game", "\\", "game.exe")});
    // Neither Enter in the list nor typing comes before Alt+L, so the launch field is still empty
    // although an entry exists. The 255 shows that Alt+Q reached the main window once the box was
    // closed.
    const harness::ProgramRun result =
        run("key alt+l\nexpect-window INFO_WINDOW\nkey enter\nkey alt+q\n");
    EXPECT_EQ(result.exitCode, 255);
}

TEST_F(OrbikLaunch, ALaunchFileThatCannotBeWrittenIsRefusedLikeAMissingProgram) {
    // The configuration program exists, so the launch gets past the existence test and fails at
    // the writing.
    make_file("ocfg4.exe");
    make_file("orlaunch.bat", false, "@echo off\r\nold.exe\r\n");
    // A directory where the temporary file would go: its creation fails (also for root).
    std::filesystem::create_directory(directory / "orlaunch.tmp");
    const harness::ProgramRun result =
        run("key alt+c\nexpect-window INFO_WINDOW\nkey enter\nexpect-window ORBIK_MAIN_WINDOW\n"
            "key ctrl+break\n");
    // LaunchMode stayed LAUNCH_PROGRAM; the old batch file is untouched.
    EXPECT_EQ(result.exitCode, 0);
    // The loading line is printed here without a launch, so it is no sign of one.
    EXPECT_EQ(result.console, "Loading program, please standby ... ");
    EXPECT_EQ(file("orlaunch.bat"), "@echo off\r\nold.exe\r\n");
}

TEST_F(OrbikLaunch, TheEarliestDescriptionThatBeginsWithTheNameIsLaunched) {
    make_file("plus.exe", true);
    make_file("editor.exe", true);
    // The order matters: both descriptions begin with "Editor", and Editor Plus stands first. With
    // the two swapped, Editor would be the earliest match and the test would show nothing.
    write_entries({program("Editor Plus", "\\", "plus.exe", "-p"),
                   program("Editor", "\\", "editor.exe", "-e")});
    // Down to "Editor", Enter: the program of Editor Plus starts.
    harness::ProgramRun result = run("key down\nkey enter\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(file("orlaunch.bat"), entry_batch("d:", "\\", "plus.exe", "-p"));

    // With the password step of Editor Plus.
    std::filesystem::remove(directory / "orbikdat.cfg");
    // Editor itself has no password, so the prompt appearing after Enter on it shows that the
    // match is made before the password step and that the matched entry's password counts.
    write_entries({program("Editor Plus", "\\", "plus.exe", "-p", "MAIN", "plus"),
                   program("Editor", "\\", "editor.exe", "-e")});
    result = run("key down\nkey enter\nexpect-window PASSWORD_WINDOW\ntype plus\nkey enter\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(file("orlaunch.bat"), entry_batch("d:", "\\", "plus.exe", "-p"));
}

TEST_F(OrbikLaunch, PasswordCases) {
    make_file("game.exe", true);
    struct Case {
        const char* what;
        std::string program_file;
        std::string script;  // after Enter on the entry opened the prompt
        int exit_code;
        bool launched;
    };
    // The password is compared with its letter case. In the prompt Alt+C cancels, while in the
    // main window it starts the configuration program; after the cancel Alt+D works in the main
    // window again. The last row still gets the prompt although gone.exe does not exist, so a
    // missing program is reported after the password and not in place of the prompt.
    const Case cases[] = {
        {"the right password", "game.exe", "type Secret\nkey enter\n", 0, true},
        {"another letter case", "game.exe",
         "type secret\nkey enter\nexpect-window INFO_WINDOW\nkey enter\nkey alt+q\n", 255, false},
        {"an empty password", "game.exe",
         "key enter\nexpect-window INFO_WINDOW\nkey enter\nkey alt+q\n", 255, false},
        {"cancel", "game.exe", "key alt+c\nkey alt+q\n", 255, false},
        {"cancel, then a missing program from the main menu", "game.exe",
         "key alt+c\nkey alt+d\nexpect-window INFO_WINDOW\nkey enter\nkey alt+q\n", 255, false},
        {"the right password and a missing program", "gone.exe",
         "type Secret\nkey enter\nexpect-window INFO_WINDOW\nkey enter\nkey alt+q\n", 255, false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(directory / "orbikdat.cfg");
        settings_after_launch();
        write_entries({program("Game", "\\", c.program_file, "-x", "MAIN", "Secret")});
        const harness::ProgramRun result =
            run("key enter\nexpect-window PASSWORD_WINDOW\n" + c.script);
        EXPECT_EQ(result.exitCode, c.exit_code) << c.what << "\n" << result.console;
        // file() gives an empty optional when there is no such file, so this compares presence
        // alone; the content is checked just for the row that launches.
        EXPECT_EQ(file("orlaunch.bat").has_value(), c.launched) << c.what;
        if (c.launched) {
            EXPECT_EQ(file("orlaunch.bat"), entry_batch("d:", "\\", "game.exe", "-x")) << c.what;
        }
    }
}

TEST_F(OrbikLaunch, AClickNamesTheEntryAndADoubleClickLaunchesIt) {
    make_file("one.exe", true);
    make_file("two.exe", true);
    write_entries({program("One", "\\", "one.exe"), program("Two", "\\", "two.exe")});
    // The second item of the entry list (items are 24 pixels high from line 52).
    const std::string second_entry = "clickat 300 87\n";
    // A launch by the click would end the run with 0 before Alt+Q could give 255.
    harness::ProgramRun result = run(second_entry + "key alt+q\n");
    EXPECT_EQ(result.exitCode, 255) << "a single click launches nothing";

    settings_after_launch();
    // Nothing is typed: the click alone must have put "Two" in the launch field for Alt+L to start
    // two.exe.
    result = run(second_entry + "key alt+l\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(file("orlaunch.bat"), "@echo off\r\nd:\r\ncd\\\r\ntwo.exe \r\n");

    // The next run expects the same text, so the file must go first or the old one would satisfy
    // the check.
    std::filesystem::remove(directory / "orlaunch.bat");
    settings_after_launch();
    // No wait stands between the two clicks, so they follow closely enough on the virtual clock to
    // count as a double click.
    result = run(second_entry + second_entry);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(file("orlaunch.bat"), "@echo off\r\nd:\r\ncd\\\r\ntwo.exe \r\n");
}

}  // namespace
}  // namespace orbik_test

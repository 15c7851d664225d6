// The menu path bar and the entry list: walking into sub-menus and back, which records each
// menu shows, and paths the configuration program would never write.
#include "base/ascii_case.h"
#include "tests/programs/menu/orbik_scenario.h"

namespace orbik_test {
namespace {

class OrbikMenus : public OrbikScenario {
protected:
    void SetUp() override {
        OrbikScenario::SetUp();
        settings_after_launch();
    }
};

// Alt+M moves the focus to the path bar ("&Menus"); its first button is MAIN.
TEST_F(OrbikMenus, MainWithoutRecordsShowsOnlyItsPathButton) {
    // Enter in the empty entry list launches nothing and shows no box: Alt+Q then quits.
    const harness::ProgramRun result = run("screenshot empty.png\nkey enter\nkey alt+q\n");
    EXPECT_EQ(result.exitCode, 255);
    ASSERT_EQ(result.screenshots.size(), 1u);
    EXPECT_TRUE(shows_text(result.screenshots[0], "MAIN"));
    EXPECT_EQ(file("orlaunch.bat"), std::nullopt);
}

TEST_F(OrbikMenus, ASubMenuShowsOnlyTheRecordsOfItsExactPath) {
    make_file("wrong.exe", true);
    make_file("right.exe", true);
    write_entries({submenu("Games"), program("Mixed case", "\\", "wrong.exe", "", "MAIN/Games"),
                   program("Tetris", "\\", "right.exe", "-t", "MAIN/GAMES")});
    // Enter on "Games" enters MAIN/GAMES; Enter on its first entry launches it.
    const harness::ProgramRun result = run("key enter\nkey enter\n");
    EXPECT_EQ(result.exitCode, 0) << result.console;
    EXPECT_EQ(file("orlaunch.bat"), entry_batch("d:", "\\", "right.exe", "-t"));
}

TEST_F(OrbikMenus, APathBarButtonGoesBackUpToItsLevel) {
    make_file("top.exe", true);
    make_file("mid.exe", true);
    make_file("low.exe", true);
    write_entries({submenu("Games"), program("Top", "\\", "top.exe"), submenu("Dos", "MAIN/GAMES"),
                   program("Mid", "\\", "mid.exe", "", "MAIN/GAMES"),
                   program("Low", "\\", "low.exe", "", "MAIN/GAMES/DOS")});
    struct Case {
        const char* what;
        std::string script;
        const char* program;
    };
    const Case cases[] = {
        {"down two levels", "key enter\nkey enter\nkey enter\n", "low.exe"},
        {"the current level's button changes nothing",
         "key enter\nkey enter\nkey alt+m\nkey end\nkey enter\nkey alt+e\nkey enter\n", "low.exe"},
        {"GAMES from MAIN/GAMES/DOS",
         "key enter\nkey enter\nkey alt+m\nkey end\nkey up\nkey enter\nkey alt+e\nkey down\n"
         "key enter\n",
         "mid.exe"},
        {"MAIN from MAIN/GAMES/DOS",
         "key enter\nkey enter\nkey alt+m\nkey home\nkey enter\nkey alt+e\nkey down\nkey enter\n",
         "top.exe"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(directory / "orlaunch.bat");
        settings_after_launch();
        const harness::ProgramRun result = run(c.script);
        EXPECT_EQ(result.exitCode, 0) << c.what << "\n" << result.console;
        EXPECT_EQ(file("orlaunch.bat"),
                  "@echo off\r\nd:\r\ncd\\\r\n" + std::string(c.program) + " \r\n")
            << c.what;
    }
}

TEST_F(OrbikMenus, TheLaunchFieldKeepsTheEntryNamedInADeeperMenu) {
    make_file("deep.exe", true);
    write_entries({submenu("Games"), program("Deep", "\\", "deep.exe", "-d", "MAIN/GAMES", "pw")});
    // Enter names "Deep" and opens its prompt; cancel; back to MAIN; the launch button.
    const harness::ProgramRun result =
        run("key enter\nkey enter\nexpect-window PASSWORD_WINDOW\nkey alt+c\n"
            "key alt+m\nkey home\nkey enter\nkey alt+l\nexpect-window PASSWORD_WINDOW\n"
            "type pw\nkey enter\n");
    EXPECT_EQ(result.exitCode, 0) << result.console;
    EXPECT_EQ(file("orlaunch.bat"), entry_batch("d:", "\\", "deep.exe", "-d"));
}

TEST_F(OrbikMenus, PathsDeeperOrLongerThanTheSlotsStayInside) {
    // Seven levels of sub-menus of 35 characters: the path is cut to 93 characters, the path
    // bar holds five components of 20 characters, and MAIN is still reached.
    make_file("top.exe", true);
    std::vector<Entry> entries{program("Top", "\\", "top.exe")};
    std::string path = "MAIN";
    for (int level = 0; level < 7; ++level) {
        const std::string name = std::string(34, static_cast<char>('a' + level)) + "Z";
        entries.insert(entries.begin(), submenu(name, path));
        path += "/";
        path += base::ascii_upper(name);
        path = path.substr(0, 93);
    }
    write_entries(entries);
    std::string script = "key enter\n";             // into the first level
    script += "key enter\nkey enter\nkey enter\n";  // whatever the deeper lists hold
    script += "key alt+m\nkey home\nkey enter\nkey alt+e\nkey end\nkey enter\n";
    const harness::ProgramRun result = run(script);
    EXPECT_EQ(result.exitCode, 0) << result.console;
    EXPECT_EQ(file("orlaunch.bat"), "@echo off\r\nd:\r\ncd\\\r\ntop.exe \r\n");
}

TEST_F(OrbikMenus, EnteringASubMenuEmptiesTheLaunchField) {
    make_file("game.exe", true);  // a launch of the typed name would succeed
    write_entries({program("Game", "\\", "game.exe"), submenu("Games")});
    // A name typed into the launch field is gone once Games is entered: the launch button
    // then asks for an entry.
    const harness::ProgramRun result =
        run("key tab\ntype Game\nkey alt+e\nkey down\nkey enter\nkey alt+l\n"
            "expect-window INFO_WINDOW\nkey enter\nkey alt+q\n");
    EXPECT_EQ(result.exitCode, 255) << result.console;
}

TEST_F(OrbikMenus, ARecordWhoseKindIsEmptyIsAProgramEntry) {
    make_file("game.exe", true);
    Entry entry = program("Game", "\\", "game.exe", "-x");
    entry.is_menu = "";
    write_entries({entry});
    const harness::ProgramRun result = run("key enter\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(file("orlaunch.bat"), entry_batch("d:", "\\", "game.exe", "-x"));
}

TEST_F(OrbikMenus, TwoEntriesWithOneDescriptionBothAppearInFileOrder) {
    make_file("first.exe", true);
    make_file("second.exe", true);
    make_file("third.exe", true);
    write_entries({program("Same", "\\", "first.exe"), program("Same", "\\", "second.exe"),
                   program("Other", "\\", "third.exe")});
    // The third item is "Other": two "Same" stand before it.
    const harness::ProgramRun result = run("key down\nkey down\nkey enter\n");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(file("orlaunch.bat"), "@echo off\r\nd:\r\ncd\\\r\nthird.exe \r\n");
}

}  // namespace
}  // namespace orbik_test

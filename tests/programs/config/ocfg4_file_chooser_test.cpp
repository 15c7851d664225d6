// The file chooser over a scratch tree mapped as drive D: (and a drive whose directory is
// missing as E:): its lists, the drive change, the accepted file, and the start directory made
// current again whenever it shows a message or closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/ascii_case.h"
#include "base/short_names.h"
#include "common/program_state.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/program_search.h"
#include "tests/programs/config/ocfg4_scenario.h"

namespace ocfg4_test {
namespace {

namespace fs = std::filesystem;

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

// The start directory as the DOS layer gives it: C: is the host's root, and each directory is
// shown under its DOS name (an alias for a long name, a name with blanks or bytes beyond
// ASCII), by the layer's own rule.
std::string dos_directory(const fs::path& host) {
    std::string out = "C:";
    fs::path parent = "/";
    for (const fs::path& part : fs::canonical(host).relative_path()) {
        out += '\\';
        out += base::dos_name_of(parent, part.string());
        parent /= part;
    }
    return out;
}

class Ocfg4FileChooser : public ::testing::Test {
protected:
    void SetUp() override {
        directory_ = prepare_directory("chooser");
        tree_ = directory_ / "tree";
        touch(tree_ / "Top.Com");
        touch(tree_ / "notes.txt");
        touch(tree_ / "GAMES" / "setup.com");
        touch(tree_ / "GAMES" / "ARCADE" / "GAME.EXE");
        touch(tree_ / "GAMES" / "ARCADE" / "README.TXT");
        touch(tree_ / "GAMES" / "ARCADE" / "run.bat");
        touch(tree_ / "GAMES" / "ARCADE" / ".hidden.exe");
        touch(tree_ / ".cache" / "x.exe");
        fs::create_directories(tree_ / "tools.exe");
        // Eight levels of nine characters each: deeper than a DOS directory can be.
        fs::path deep = directory_ / "deep";
        for (int level = 0; level < 8; ++level) deep /= "d1234567";
        touch(deep / "x.exe");
        start_ = dos_directory(directory_);
    }

    Ocfg4Run run(const std::string& script, const std::function<void()>& before_start = {}) {
        Scenario scenario;
        scenario.script = script;
        scenario.watch = {"NAME_FIELD",         "DIRECTORY_FIELD",
                          "DRIVE_LIST",         "DIRECTORY_LIST",
                          "FILE_LIST",          "OCFG_ADD_EDIT_DRIVE",
                          "OCFG_ADD_EDIT_PATH", "OCFG_ADD_EDIT_FILENAME"};
        scenario.drives = {{'D', tree_},
                           {'E', directory_ / "no-such-disk"},
                           {'F', directory_ / "deep"}};
        return run_ocfg4(directory_, scenario, before_start);
    }

    fs::path directory_;
    fs::path tree_;
    std::string start_;
};

// From the editor: the chooser, then drive D: chosen in its drive list.
constexpr char kOpen[] = "key alt+a\nkey alt+f\n";
constexpr char kToDrives[] = "key tab\nkey tab\nkey tab\n";
const std::string kDriveD = std::string(kOpen) + kToDrives + "key home\nkey down\nkey enter\n";
// From the drive list: into d:\games.
constexpr char kIntoGames[] = "key shift+tab\nkey enter\n";

TEST_F(Ocfg4FileChooser, ListsEachDirectoryAndTakesTheChosenFile) {
    const std::string script =
        kDriveD + kIntoGames + "key down\nkey enter\nkey shift+tab\nkey enter\nkey alt+p\n";
    const Ocfg4Run r = run(script);
    EXPECT_TRUE(r.program.ScriptExhausted()) << describe(r);
    // Opened at the root of the start drive, with every drive the layer knows.
    int at = r.find({"^FILE_WINDOW OCFG_ADD_EDIT_WINDOW", "focus=NAME_FIELD",
                     "DIRECTORY_FIELD=c:\\ |", "DRIVE_LIST=[C:,D:,E:,F:]", "cwd=C:\\ |"});
    EXPECT_GE(at, 0) << describe(r);
    // A root: no "..", hidden names left out, a directory with an extension is a directory.
    at = r.find({"DIRECTORY_FIELD=d:\\ |", "DIRECTORY_LIST=[games,tools.exe]",
                 "FILE_LIST=[top.com]"},
                at);
    EXPECT_GE(at, 0) << describe(r);
    at = r.find({"DIRECTORY_FIELD=d:\\games |", "DIRECTORY_LIST=[..,arcade]",
                 "FILE_LIST=[setup.com]"},
                at);
    EXPECT_GE(at, 0) << describe(r);
    at = r.find({"DIRECTORY_FIELD=d:\\games\\arcade |", "DIRECTORY_LIST=[..]",
                 "FILE_LIST=[game.exe,run.bat]"},
                at);
    EXPECT_GE(at, 0) << describe(r);
    // Enter on a file accepts it; with the description empty the focus hops back to it.
    at = r.find({"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW | focus=OCFG_ADD_EDIT_DESC",
                 "OCFG_ADD_EDIT_DRIVE=d: |", "OCFG_ADD_EDIT_PATH=\\games\\arcade |",
                 "OCFG_ADD_EDIT_FILENAME=game.exe |", "cwd=" + start_ + " |"},
                at);
    EXPECT_GE(at, 0) << describe(r);
    // The start directory is current again: the next window loads.
    EXPECT_GE(r.find({"^OCFG_PASSWORD_WINDOW OCFG_ADD_EDIT_WINDOW"}, at), 0) << describe(r);
}

TEST_F(Ocfg4FileChooser, NamesDosCannotHoldAreListedWalkedIntoAndTakenByTheirAliases) {
    touch(tree_ / "Program Files" / "My Game.exe");
    touch(tree_ / "Program Files" / "two.dots.exe");
    const std::string script =
        kDriveD + "key shift+tab\nkey down\nkey enter\nkey shift+tab\nkey enter\n";
    const Ocfg4Run r = run(script);
    int at = r.find({"DIRECTORY_FIELD=d:\\ |", "DIRECTORY_LIST=[games,pro~244r,tools.exe]"});
    EXPECT_GE(at, 0) << describe(r);
    at = r.find({"DIRECTORY_FIELD=d:\\pro~244r |", "DIRECTORY_LIST=[..]",
                 "FILE_LIST=[myg~ippu.exe,two~2ban.exe]"},
                at);
    EXPECT_GE(at, 0) << describe(r);
    at = r.find({"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW", "OCFG_ADD_EDIT_DRIVE=d: |",
                 "OCFG_ADD_EDIT_PATH=\\pro~244r |", "OCFG_ADD_EDIT_FILENAME=myg~ippu.exe |",
                 "cwd=" + start_ + " |"},
                at);
    EXPECT_GE(at, 0) << describe(r);
}

TEST_F(Ocfg4FileChooser, ADriveThatIsNotReadyFallsBackToTheRootOfThePreviousDrive) {
    const std::string script = kDriveD + kIntoGames + "key alt+n\ntype abc\n" + kToDrives +
                               "key home\nkey down\nkey down\nkey enter\nkey enter\n";
    const Ocfg4Run r = run(script);
    // The box could load: ocfgres.dat lies only in the start directory.
    int at = r.find({"^INFO_WINDOW FILE_WINDOW", "INFO_L1=Drive not ready!  Make sure a disk",
                     "INFO_L2=is in the drive and try again."});
    EXPECT_GE(at, 0) << describe(r);
    at = r.find({"^FILE_WINDOW OCFG_ADD_EDIT_WINDOW", "NAME_FIELD= |", "DIRECTORY_FIELD=d:\\ |",
                 "DIRECTORY_LIST=[games,tools.exe]", "cwd=D:\\ |"},
                at);
    EXPECT_GE(at, 0) << describe(r);
}

// A DOS error met before the chooser opened (a search of a drive whose disk was taken out)
// left the flag set: even a drive that is ready then gives the message once.
TEST_F(Ocfg4FileChooser, AnEarlierCriticalErrorRefusesTheNextDriveChoiceOnlyOnce) {
    const std::string script = std::string(kOpen) + "type abc\n" + kToDrives +
                               "key home\nkey down\nkey enter\nkey enter\nkey enter\n";
    const Ocfg4Run r = run(script, [] { critical_error_flag = 1; });
    EXPECT_TRUE(r.program.ScriptExhausted()) << describe(r);
    int at = r.find({"focus=DRIVE_LIST", "NAME_FIELD=abc |", "cwd=C:\\ |"});
    EXPECT_GE(at, 0) << describe(r);
    at = r.find({"^INFO_WINDOW FILE_WINDOW", "INFO_L1=Drive not ready!  Make sure a disk",
                 "INFO_L2=is in the drive and try again.", "cwd=C:\\ |"},
                at);
    EXPECT_GE(at, 0) << describe(r);
    // Back at the root of the drive current before the choice, the name emptied.
    at = r.find({"^FILE_WINDOW OCFG_ADD_EDIT_WINDOW", "focus=DRIVE_LIST", "NAME_FIELD= |",
                 "DIRECTORY_FIELD=c:\\ |", "cwd=C:\\ |"},
                at);
    EXPECT_GE(at, 0) << describe(r);
    // The flag was cleared with the message: the same choice again changes the drive.
    at = r.find({"^FILE_WINDOW OCFG_ADD_EDIT_WINDOW", "DIRECTORY_FIELD=d:\\ |",
                 "DIRECTORY_LIST=[games,tools.exe]", "FILE_LIST=[top.com]", "cwd=D:\\ |"},
                at);
    EXPECT_GE(at, 0) << describe(r);
    EXPECT_EQ(r.find({"INFO_WINDOW"}, at), -1) << describe(r);
}

// Every drive or directory choice queues a refresh: the loop refills the lists, and the same
// event then goes to the chooser through the window manager while the focus is on the list
// just chosen in, perhaps on an item of a list that was just refilled.
struct RefreshCase {
    const char* name;
    std::string script;               // after the chooser shows drive D:
    std::vector<std::string> screen;  // the screen when the script is done
};

std::ostream& operator<<(std::ostream& out, const RefreshCase& c) {
    return out << c.name << ": " << c.script;
}

class Ocfg4FileChooserRefresh : public Ocfg4FileChooser,
                                public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(Ocfg4FileChooserRefresh, RefillsTheListsAndTheChooserWorksOn) {
    const RefreshCase& c = GetParam();
    const Ocfg4Run r = run(kDriveD + c.script);
    EXPECT_TRUE(r.program.ScriptExhausted()) << c.script << "\n" << describe(r);
    ASSERT_FALSE(r.screens.empty()) << describe(r);
    const int last = static_cast<int>(r.screens.size()) - 1;
    EXPECT_EQ(r.find(c.screen, last), last) << c.script << "\n" << describe(r);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Ocfg4FileChooserRefresh,
    ::testing::Values(RefreshCase{"drive",
                                  "",
                                  {"^FILE_WINDOW OCFG_ADD_EDIT_WINDOW", "focus=DRIVE_LIST",
                                   "DIRECTORY_FIELD=d:\\ |", "DIRECTORY_LIST=[games,tools.exe]",
                                   "FILE_LIST=[top.com]", "cwd=D:\\ |"}},
                      // The refilled list's first item has the focus: Enter takes it.
                      RefreshCase{"directory",
                                  kIntoGames,
                                  {"focus=DIRECTORY_LIST", "DIRECTORY_FIELD=d:\\games |",
                                   "DIRECTORY_LIST=[..,arcade]", "FILE_LIST=[setup.com]",
                                   "cwd=D:\\GAMES |"}},
                      RefreshCase{"up_again",
                                  std::string(kIntoGames) + "key enter\n",
                                  {"focus=DIRECTORY_LIST", "DIRECTORY_FIELD=d:\\ |",
                                   "DIRECTORY_LIST=[games,tools.exe]", "cwd=D:\\ |"}},
                      RefreshCase{"down_and_up",
                                  std::string(kIntoGames) + "key down\nkey enter\nkey enter\n",
                                  {"focus=DIRECTORY_LIST", "DIRECTORY_FIELD=d:\\games |",
                                   "DIRECTORY_LIST=[..,arcade]", "cwd=D:\\GAMES |"}},
                      // A drive chosen again from a subdirectory: its root, not where the user was.
                      RefreshCase{"drive_again",
                                  std::string(kIntoGames) + "key tab\nkey enter\n",
                                  {"focus=DRIVE_LIST", "DIRECTORY_FIELD=d:\\ |",
                                   "DIRECTORY_LIST=[games,tools.exe]", "cwd=D:\\ |"}}),
    [](const auto& test) { return std::string(test.param.name); });

// The first item of FILE_LIST on the screen: FILE_WINDOW's client area starts at pixel 68, 72
// (cell 8, 2, inside its border and under its title); the list's region is cells 1 to 20 of
// rows 3 to 11 of it, and its first item lies just inside the list's own border.
constexpr char kFirstFile[] = "clickat 120 162\n";

TEST_F(Ocfg4FileChooser, AClickOnAFileShowsItsNameAndADoubleClickTakesIt) {
    const std::string into_arcade = kDriveD + kIntoGames + "key down\nkey enter\n";
    const Ocfg4Run clicked = run(into_arcade + kFirstFile);
    EXPECT_GE(clicked.find({"^FILE_WINDOW OCFG_ADD_EDIT_WINDOW", "NAME_FIELD=game.exe |",
                            "DIRECTORY_FIELD=d:\\games\\arcade |"}),
              0)
        << describe(clicked);
    const Ocfg4Run doubled = run(into_arcade + kFirstFile + kFirstFile);
    EXPECT_GE(doubled.find({"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW", "OCFG_ADD_EDIT_DRIVE=d: |",
                            "OCFG_ADD_EDIT_FILENAME=game.exe |", "cwd=" + start_ + " |"}),
              0)
        << describe(doubled);
}

TEST_F(Ocfg4FileChooser, CancelTakesNothingAndReturnsToTheStartDirectory) {
    const Ocfg4Run r = run(kDriveD + kIntoGames + "key alt+c\nkey alt+p\n");
    const int at = r.find({"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW", "OCFG_ADD_EDIT_DRIVE= |",
                           "OCFG_ADD_EDIT_FILENAME= |", "cwd=" + start_ + " |"});
    EXPECT_GE(at, 0) << describe(r);
    EXPECT_GE(r.find({"^OCFG_PASSWORD_WINDOW OCFG_ADD_EDIT_WINDOW"}, at), 0) << describe(r);
}

TEST_F(Ocfg4FileChooser, OkWithoutANameSaysSoAndStaysWhereTheUserWas) {
    const Ocfg4Run r = run(kDriveD + kIntoGames + "key alt+o\nkey enter\n");
    int at = r.find({"^INFO_WINDOW FILE_WINDOW", "INFO_L1=You must choose an executable file!",
                     "INFO_L2= |", "cwd=D:\\GAMES |"});
    EXPECT_GE(at, 0) << describe(r);
    at = r.find({"^FILE_WINDOW OCFG_ADD_EDIT_WINDOW", "DIRECTORY_FIELD=d:\\games |",
                 "cwd=D:\\GAMES |"},
                at);
    EXPECT_GE(at, 0) << describe(r);
}

TEST_F(Ocfg4FileChooser, ATypedNameIsTakenAsTypedAndKeepsTheFocusWhenADescriptionIsThere) {
    const Ocfg4Run r = run("key alt+a\ntype Game\nkey alt+f\ntype MyProg.EXE\nkey alt+o\n");
    EXPECT_GE(r.find({"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW | focus=OCFG_ADD_EDIT_FILE |",
                      "OCFG_ADD_EDIT_DRIVE=c: |", "OCFG_ADD_EDIT_PATH=\\ |",
                      "OCFG_ADD_EDIT_FILENAME=MyProg.EXE |"}),
              0)
        << describe(r);
}

TEST_F(Ocfg4FileChooser, AFileDeeperThanADosDirectoryIsNotTaken) {
    std::string script =
        std::string(kOpen) + kToDrives + "key end\nkey enter\nkey shift+tab\n" + "key enter\n";
    for (int level = 1; level < 8; ++level) script += "key down\nkey enter\n";
    script += "key shift+tab\nkey enter\n";
    const Ocfg4Run r = run(script);
    EXPECT_GE(r.find({"^INFO_WINDOW FILE_WINDOW", "INFO_L1=This file lies too deep for an",
                      "INFO_L2=Orbik entry!  Choose another.", "FILE_LIST=[x.exe]"}),
              0)
        << describe(r);
}

TEST_F(Ocfg4FileChooser, OfTwoFoldersEqualButForCaseTheChosenOneIsEntered) {
    touch(tree_ / "twins" / "Games" / "first.exe");
    touch(tree_ / "twins" / "games" / "second.exe");
    touch(tree_ / "twins" / "GAMES" / "third.exe");
    // Into d:\twins (the last directory of the root), then into each of its three items in
    // turn, back by ".." each time.
    std::string script = kDriveD + "key shift+tab\nkey end\nkey enter\n";
    for (int item = 1; item <= 3; ++item) {
        script += "key home\n";
        for (int k = 0; k < item; ++k) script += "key down\n";
        script += "key enter\nkey home\nkey enter\n";
    }
    const Ocfg4Run r = run(script);
    int at = r.find({"DIRECTORY_FIELD=d:\\twins |", "DIRECTORY_LIST=[..,games,gam~"});
    ASSERT_GE(at, 0) << describe(r);
    // The items in the order listed, each reaching its own folder: the one that DOS shows
    // by its name as it stands and the two under their aliases.
    std::vector<std::string> files;
    for (int item = 0; item < 3; ++item) {
        at = r.find({"DIRECTORY_FIELD=d:\\twins\\gam", "FILE_LIST=["}, at + 1);
        ASSERT_GE(at, 0) << describe(r);
        const std::string& screen = r.screens[static_cast<std::size_t>(at)];
        const std::size_t list = screen.find("FILE_LIST=[") + 11;
        files.push_back(screen.substr(list, screen.find(']', list) - list));
        at = r.find({"DIRECTORY_FIELD=d:\\twins |"}, at);
        ASSERT_GE(at, 0) << describe(r);
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"first.exe", "second.exe", "third.exe"}))
        << describe(r);
}

// An entry made from a file chosen among twins equal but for case (folders and files) stores
// the names that lead back to that file: in lower case where that still names it, else as
// DOS shows them; an alias in lower case.
TEST_F(Ocfg4FileChooser, AnEntryMadeAmongTwinsRunsTheFileThatWasChosen) {
    touch(tree_ / "twins" / "Games" / "Run.exe");
    touch(tree_ / "twins" / "Games" / "run.exe");  // shown under its alias
    touch(tree_ / "twins" / "games" / "Run.exe");  // in the folder shown under its alias
    struct Case {
        const char* what;
        int folder;  // item of d:\twins's DIRECTORY_LIST (0 is "..")
        int file;    // item of that folder's FILE_LIST
        const char* chosen;
        // The stored path and file name; "~" at the end stands for an alias in lower case.
        std::string path, filename;
    };
    const Case cases[] = {
        {"the twins shown by their names", 1, 0, "twins/Games/Run.exe", "\\twins\\Games",
         "Run.exe"},
        {"a file under its alias", 1, 1, "twins/Games/run.exe", "\\twins\\Games", "~"},
        {"a folder under its alias", 2, 0, "twins/games/Run.exe", "\\twins\\~", "run.exe"},
    };
    auto matches = [](const std::string& stored, const std::string& expected) {
        if (expected.back() != '~') return stored == expected;
        const std::string before = expected.substr(0, expected.size() - 1);
        const std::string alias = stored.substr(std::min(before.size(), stored.size()));
        return stored.rfind(before, 0) == 0 && alias.find('~') != std::string::npos &&
               alias.find('\\') == std::string::npos && alias == base::ascii_lower(alias);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Into d:\twins (the last directory of the root), into the folder, then Enter on the
        // file; a description, and the entry saved.
        std::string script = kDriveD + "key shift+tab\nkey end\nkey enter\nkey home\n";
        for (int k = 0; k < c.folder; ++k) script += "key down\n";
        script += "key enter\nkey shift+tab\nkey home\n";
        for (int k = 0; k < c.file; ++k) script += "key down\n";
        script += "key enter\ntype Twin\nkey alt+v\nkey enter\n";
        const Ocfg4Run r = run(script);
        EXPECT_TRUE(r.program.ScriptExhausted()) << describe(r);
        const std::vector<EntryRecord> entries = read_entries(directory_);
        ASSERT_EQ(entries.size(), 1u) << describe(r);
        const EntryRecord& entry = entries[0];
        EXPECT_EQ(entry.drive, "d:");
        EXPECT_TRUE(matches(entry.path, c.path)) << entry.path;
        EXPECT_TRUE(matches(entry.filename, c.filename)) << entry.filename;

        // The program a launch of the entry runs, found as orbik and the loop find it.
        ASSERT_EQ(dos::map_drive('D', tree_), dos::Status::ok);
        const dos::ProgramFound program =
            dos::find_program(entry.drive + entry.path, entry.filename);
        dos::reset_drive_table();
        EXPECT_EQ(program.kind, dos::ProgramFound::Kind::file) << entry;
        EXPECT_EQ(program.host, tree_ / c.chosen) << entry;
        fs::remove(directory_ / "orbikdat.cfg");
    }
}

}  // namespace
}  // namespace ocfg4_test

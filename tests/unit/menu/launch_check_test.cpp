// The check of a launch's lines against what the batch loop will do with them: the entries
// that run their own program, and the ones whose lines the loop takes otherwise or whose
// name it finds elsewhere.
#include "menu/launch_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "menu/launch_file.h"
#include "platform/dos/drive_table.h"
#include "tests/support/scratch_directory.h"

namespace {

// Sets out files on a scratch disk, gives batch_runs_only a batch text and a LaunchTarget, and
// compares its verdict with the expected one. The fixture makes two sibling folders: "system",
// which becomes the working directory, and "d", which is mapped as D:. The first test varies files
// and targets and builds the text with entry_text, the second keeps one target and varies the
// text, and the third uses a target without drive or directory. The working directory and the
// drive table belong to the whole process, so TearDown resets both.
class LaunchCheck : public testing::Test {
protected:
    void SetUp() override {
        started_in_ = std::filesystem::current_path();
        // canonical throws for a path that does not exist, so the scratch directory must have been
        // made by then.
        directory_ = std::filesystem::canonical(support::ScratchDirectory("check"));
        std::filesystem::create_directory(directory_ / "system");
        std::filesystem::create_directory(directory_ / "d");
        // "system" lies beside "d" and not in it, so a program put there is found from the working
        // directory but is no file of D:.
        std::filesystem::current_path(directory_ / "system");
        dos::reset_drive_table();
        ASSERT_EQ(dos::map_drive('D', directory_ / "d"), dos::Status::ok);
    }
    void TearDown() override {
        // The working directory must leave the scratch tree before the tree is removed; otherwise
        // the process would stand in a deleted directory and the next current_path() would throw.
        std::filesystem::current_path(started_in_);
        dos::reset_drive_table();
        support::RemoveScratchDirectory(directory_);
    }
    // Makes the files `relative` (a name ending in '/' a directory) under the folder of D:.
    void make_files(const std::vector<std::string>& relative) {
        for (const std::string& name : relative) {
            const std::filesystem::path path = directory_ / "d" / name;
            // back() needs a name that is not empty. Both branches make the directories above the
            // entry, so "tg/cd/x" needs no entries of its own for "tg" and "tg/cd".
            if (name.back() == '/') {
                std::filesystem::create_directories(path);
            } else {
                std::filesystem::create_directories(path.parent_path());
                std::ofstream(path) << "x";
            }
        }
    }
    void clear_drive() {
        // The folder is made again under the same path, the one D: was mapped to in SetUp. Only
        // "d" is emptied: a file that a case puts at "../system/" stays for the cases after it.
        std::filesystem::remove_all(directory_ / "d");
        std::filesystem::create_directory(directory_ / "d");
    }

    std::filesystem::path directory_;

private:
    std::filesystem::path started_in_;
};

// The four lines orbik writes for an entry.
std::string entry_text(const LaunchTarget& target, const std::string& arguments) {
    // The directory is joined to "cd" without a blank, so "\games" gives "cd\games" but "TG" gives
    // "cdTG", which reads as the name of a program. With empty arguments the last line still ends
    // in a blank, as in "game.exe ".
    const std::string lines[] = {"@echo off", target.drive, "cd" + target.directory,
                                 target.file_name + " " + arguments};
    return launch_file_text(lines);
}

TEST_F(LaunchCheck, AnEntryLaunchesOnlyWhenTheLoopRunsTheFileItNames) {
    struct Case {
        const char* what;
        std::vector<std::string> files;  // on D:
        LaunchTarget target;
        std::string arguments;
        bool launches;
    };
    // Many of the refused cases also hold the file that a careless check would accept. For "a
    // b.exe" the line reads as the program "a" with the argument "b.exe", and a.exe is there to be
    // run instead. For "@x" there is an x.exe, and for the directory "TG" there is a cdtg.exe in
    // the working directory.
    const Case cases[] = {
        {"a program in its directory",
         {"games/game.exe"},
         {"d:", "\\games", "game.exe"},
         "-x",
         true},
        {"upper case, found without regard to case",
         {"Games/Game.exe"},
         {"D:", "\\GAMES", "GAME.EXE"},
         "",
         true},
        {"the root directory", {"game.exe"}, {"d:", "\\", "game.exe"}, "", true},
        {"forward slashes",
         {"games/arcade/game.exe"},
         {"d:", "/games/arcade", "game.exe"},
         "",
         true},
        {"a long name by its alias",
         {"my games/the game.exe"},
         {"d:", "\\MYG~70CI", "THE~3PK5.EXE"},
         "a b",
         true},
        {"a batch file", {"tg/run.bat"}, {"d:", "\\tg", "run.bat"}, "one", true},
        {"a name without extension found as the loop finds it",
         {"tg/log.exe"},
         {"d:", "\\tg", "log"},
         "",
         true},
        {"a host file without extension", {"tg/log"}, {"d:", "\\tg", "log"}, "", true},
        {"command.com in the entry's directory runs as that file",
         {"tg/command.com"},
         {"d:", "\\tg", "command.com"},
         "/c",
         true},
        {"command.com without such a file is only the shell",
         {"tg/"},
         {"d:", "\\tg", "command.com"},
         "",
         false},
        {"a leading @", {"tg/@x", "tg/x.exe"}, {"d:", "\\tg", "@x"}, "q", false},
        {"a directory without its leading backslash",
         {"tg/log.exe", "../system/cdtg.exe"},
         {"d:", "TG", "log.exe"},
         "",
         false},
        {"a relative directory", {"tg/log.exe"}, {"d:", "..\\tg", "log.exe"}, "", false},
        {"cd.. as the directory", {"log.exe"}, {"d:", "..", "log.exe"}, "", false},
        {"echo as the file name", {"tg/echo"}, {"d:", "\\tg", "echo"}, "", false},
        {"rem as the file name", {"tg/rem"}, {"d:", "\\tg", "rem"}, "", false},
        {"cd\\x as the file name", {"tg/cd/x", "tg/x/"}, {"d:", "\\tg", "cd\\x"}, "", false},
        {"a drive as the file name", {"tg/c:"}, {"d:", "\\tg", "c:"}, "", false},
        {"a path in the file name", {"tg/sub/y.exe"}, {"d:", "\\tg", "sub\\y.exe"}, "", false},
        {"a wildcard *", {"tg/log.exe"}, {"d:", "\\tg", "*.EXE"}, "", false},
        {"a wildcard ?", {"tg/log.exe"}, {"d:", "\\tg", "?OG.EXE"}, "", false},
        {"a blank in the file name", {"a b.exe", "a.exe"}, {"d:", "\\", "a b.exe"}, "", false},
        {"an empty file name", {"-x.exe"}, {"d:", "\\", ""}, "-x", false},
        {"a missing program", {"tg/"}, {"d:", "\\tg", "gone.exe"}, "", false},
        {"a missing directory", {"game.exe"}, {"d:", "\\gone", "game.exe"}, "", false},
        {"a file as the directory", {"game.exe"}, {"d:", "\\game.exe", "game.exe"}, "", false},
        {"a drive without its colon", {"game.exe"}, {"d", "\\", "game.exe"}, "", false},
        {"a drive that is not there", {"game.exe"}, {"q:", "\\", "game.exe"}, "", false},
        {"a host name DOS cannot hold", {"the game.exe"}, {"d:", "\\", "the game.exe"}, "", false},
    };
    for (const Case& c : cases) {
        // Without this a case could pass or fail on the files of the one before: the
        // tg/command.com of one case would make the next, which expects only the shell, find a
        // program.
        clear_drive();
        make_files(c.files);
        EXPECT_EQ(batch_runs_only(entry_text(c.target, c.arguments), c.target), c.launches)
            << c.what;
    }
}

// The tree and the target stay the same here, so only the text decides between true and false.
TEST_F(LaunchCheck, TheLinesMustBeExactlyTheLaunchs) {
    make_files({"games/game.exe"});
    const LaunchTarget target{"d:", "\\games", "game.exe"};
    struct Case {
        const char* what;
        std::string text;
        bool launches;
    };
    // The first line need not be "@echo off": "rem" in its place is accepted, a program is not.
    // Neither x.exe nor evil.exe exists on D:, yet a line naming one still makes the verdict
    // false. The long line has 129 characters, 9 for "game.exe " and 120 for the argument.
    const Case cases[] = {
        {"the four lines", "@echo off\r\nd:\r\ncd\\games\r\ngame.exe -x\r\n", true},
        {"LF alone", "@echo off\nd:\ncd\\games\ngame.exe -x\n", true},
        {"a line more", "@echo off\r\nd:\r\ncd\\games\r\ngame.exe\r\nevil.exe\r\n", false},
        {"a line less", "@echo off\r\nd:\r\ngame.exe\r\n", false},
        {"no echo off", "rem\r\nd:\r\ncd\\games\r\ngame.exe\r\n", true},
        {"a program first", "x.exe\r\nd:\r\ncd\\games\r\ngame.exe\r\n", false},
        {"another directory", "@echo off\r\nd:\r\ncd\\\r\ngame.exe\r\n", false},
        {"a line too long to run",
         "@echo off\r\nd:\r\ncd\\games\r\ngame.exe " + std::string(120, 'a') + "\r\n", false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(batch_runs_only(c.text, target), c.launches) << c.what;
    }
}

TEST_F(LaunchCheck, AProgramOfTheCurrentDirectoryMustBeThere) {
    std::ofstream(directory_ / "system" / "ocfg4.exe") << "x";
    // An empty drive and directory in the target stand for the working directory, here "system",
    // so the text has no drive or cd line.
    EXPECT_TRUE(batch_runs_only("@echo off\r\nocfg4.exe\r\n", {"", "", "ocfg4.exe"}));
    EXPECT_FALSE(batch_runs_only("@echo off\r\norbd4.exe\r\n", {"", "", "orbd4.exe"}));
    // The program is still in "system", but the "d:" line moves the loop to another drive before
    // the name is looked up.
    EXPECT_FALSE(batch_runs_only("@echo off\r\nd:\r\nocfg4.exe\r\n", {"", "", "ocfg4.exe"}));
    EXPECT_FALSE(batch_runs_only("@echo off\r\ncommand.com\r\n", {"", "", "command.com"}));
}

}  // namespace

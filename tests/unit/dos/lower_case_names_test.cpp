// DOS paths and names in lower case only where the lower case names the same host entries:
// a file chosen among folders and files equal but for case, under an alias, or in a plain
// folder is stored under a path that leads back to it, through the DOS layer and through the
// program search a launch uses.
#include "platform/dos/lower_case_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/ascii_case.h"
#include "base/short_names.h"
#include "platform/dos/critical_error.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/directory_search.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/program_search.h"
#include "scratch_tree.h"

namespace dos_test {
namespace {

namespace fs = std::filesystem;
using dos::Status;

class LowerCaseNamesTest : public ScratchTree {
protected:
    // Empties the tree, then makes `relative` (a name ending in '/' a directory).
    void make_tree(const std::vector<std::string>& relative) {
        for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
            fs::remove_all(entry.path());
        }
        for (const std::string& name : relative) {
            if (name.back() == '/') {
                make_directory(name);
            } else {
                make_file(name, "x");
            }
        }
    }

    // Walks from the root of D: into the host directory `relative` as the file chooser does,
    // entering each folder by the DOS name its listing shows.
    void enter(const fs::path& relative) {
        ASSERT_EQ(dos::select_disk(DRIVE_D), Status::ok);
        ASSERT_EQ(dos::change_directory("\\"), Status::ok);
        fs::path host = root;
        for (const fs::path& component : relative) {
            const std::string name = base::dos_name_of(host, component.string());
            ASSERT_EQ(dos::change_directory(name), Status::ok) << name;
            host /= component;
        }
        ASSERT_EQ(fs::current_path(), host);
    }
};

// The DOS names of the files of a search of the current directory, in its order.
std::vector<std::string> listed_files() {
    std::vector<std::string> names;
    dos::FindRecord record;
    for (Status found = dos::find_first("*.*", dos::ATTR_DIRECTORY, record); found == Status::ok;
         found = dos::find_next(record)) {
        if (record.attribute != dos::ATTR_DIRECTORY) names.emplace_back(record.file_name());
    }
    return names;
}

TEST_F(LowerCaseNamesTest, AStoredPathLeadsBackToTheChosenFile) {
    struct Case {
        const char* what;
        std::vector<std::string> tree;
        std::string chosen;  // host path of the chosen file below the root of D:
        // The stored drive, path and file name; "" for the DOS path in lower case (aliases,
        // whose form is the alias rule's matter).
        std::string stored;
    };
    const Case cases[] = {
        {"a plain folder",
         {"GAMES/ARCADE/GAME.EXE"},
         "GAMES/ARCADE/GAME.EXE",
         "d:\\games\\arcade\\game.exe"},
        {"mixed case alone", {"Tools/Setup.Com"}, "Tools/Setup.Com", "d:\\tools\\setup.com"},
        {"of two folders equal but for case, the one shown by its name",
         {"Games/prog.exe", "games/prog.exe"},
         "Games/prog.exe",
         "d:\\Games\\prog.exe"},
        {"of two folders equal but for case, the one shown by its alias",
         {"Games/prog.exe", "games/prog.exe"},
         "games/prog.exe",
         ""},
        {"of three folders equal but for case, the upper-case one",
         {"GAMES/x.exe", "Games/x.exe", "games/x.exe"},
         "GAMES/x.exe",
         "d:\\GAMES\\x.exe"},
        {"of three folders equal but for case, one under its alias",
         {"GAMES/x.exe", "Games/x.exe", "games/x.exe"},
         "Games/x.exe",
         ""},
        {"twins above, a plain folder below",
         {"Games/Arcade/Run.exe", "games/Arcade/Run.exe"},
         "Games/Arcade/Run.exe",
         "d:\\Games\\arcade\\run.exe"},
        {"of two files equal but for case, the one shown by its name",
         {"Game.exe", "game.exe"},
         "Game.exe",
         "d:\\Game.exe"},
        {"of two files equal but for case, the one shown by its alias",
         {"Game.exe", "game.exe"},
         "game.exe",
         ""},
        {"a file whose lower case is a folder's name",
         {"GAME.EXE", "game.exe/"},
         "GAME.EXE",
         "d:\\GAME.EXE"},
        {"long names under their aliases",
         {"my prog dir/Run Me.exe"},
         "my prog dir/Run Me.exe",
         ""},
        {"a name shaped like an alias beside a long name",
         {"MYPROG~1/x.exe", "my prog dir/x.exe"},
         "MYPROG~1/x.exe",
         "d:\\myprog~1\\x.exe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_tree(c.tree);
        const fs::path chosen(c.chosen);
        const fs::path host = root / chosen;
        enter(chosen.parent_path());
        const std::string directory = dos::current_directory();
        const std::vector<std::string> files = listed_files();
        const std::vector<std::string> lowered = dos::lower_case_names(directory, files);
        ASSERT_EQ(lowered.size(), files.size());

        // The listed file that is the chosen one, and its stored form.
        const std::string prefix = directory.back() == '\\' ? directory : directory + "\\";
        std::string dos_name, name;
        for (std::size_t k = 0; k < files.size(); ++k) {
            fs::path found;
            if (dos::find_host_file(prefix + files[k], found) == Status::ok && found == host) {
                dos_name = files[k];
                name = lowered[k];
            }
        }
        ASSERT_FALSE(dos_name.empty());
        const std::string stored_directory = dos::lower_case_path(directory);
        const std::string stored =
            (stored_directory.back() == '\\' ? stored_directory : stored_directory + "\\") + name;
        EXPECT_EQ(stored, c.stored.empty() ? base::ascii_lower(prefix + dos_name) : c.stored);
        EXPECT_EQ(dos::lower_case_path(prefix + dos_name), stored);

        // It names the chosen file from anywhere: from C:, and for the program a launch runs.
        ASSERT_EQ(dos::select_disk(dos::DRIVE_C), Status::ok);
        fs::path found;
        EXPECT_EQ(dos::find_host_file(stored, found), Status::ok) << stored;
        EXPECT_EQ(found, host) << stored;
        const dos::ProgramFound program = dos::find_program(stored_directory, name);
        EXPECT_EQ(program.kind, dos::ProgramFound::Kind::file) << stored;
        EXPECT_EQ(program.host, host) << stored;
    }
}

int critical_errors = 0;
void count_critical_error() { ++critical_errors; }

TEST_F(LowerCaseNamesTest, KeepsWhatItCannotVouchFor) {
    make_directory("GAMES/ARCADE");
    make_directory("Tools/BIN");
    make_directory("tools");
    ASSERT_EQ(dos::map_drive('E', root / "no-such-disk"), Status::ok);
    dos::set_critical_error_handler(count_critical_error);
    ASSERT_EQ(dos::select_disk(DRIVE_D), Status::ok);
    struct Case {
        std::string path;
        std::string lowered;
    };
    const Case cases[] = {
        {"D:\\GAMES\\ARCADE", "d:\\games\\arcade"},
        {"D:/GAMES/ARCADE/", "d:/games/arcade/"},  // separators as given
        {"GAMES\\ARCADE", "games\\arcade"},        // from the current directory
        {"D:\\", "d:\\"},
        {"D:\\Tools\\BIN", "d:\\Tools\\bin"},    // "tools" is another folder
        {"D:\\NOPE\\GAMES", "d:\\NOPE\\GAMES"},  // names nothing: as given from there
        {"D:\\GAMES\\NOPE\\X", "d:\\games\\NOPE\\X"},
        {"D:\\GAMES\\*.EXE", "d:\\games\\*.EXE"},  // a pattern names no one entry
        {"E:\\GAMES", "e:\\GAMES"},                // a drive that is not ready
        {"Q:\\GAMES", "Q:\\GAMES"},                // a drive that is not mapped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(dos::lower_case_path(c.path), c.lowered);
    }
    EXPECT_EQ(critical_errors, 0);

    // Names of a directory that is not there stay as given.
    EXPECT_EQ(dos::lower_case_names("D:\\NOPE", {"GAME.EXE"}),
              (std::vector<std::string>{"GAME.EXE"}));
    EXPECT_EQ(dos::lower_case_names("E:\\", {"GAME.EXE"}), (std::vector<std::string>{"GAME.EXE"}));
    EXPECT_EQ(critical_errors, 0);
}

}  // namespace
}  // namespace dos_test

// Host names through the DOS layer: a valid 8.3 name as it stands, any other under a short
// alias numbered in the byte order of the names sharing its stem; every call that takes a
// name reaches the host entry by its alias.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/ascii_case.h"
#include "base/short_names.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/directory_search.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/file_operations.h"
#include "scratch_tree.h"

namespace dos_test {
namespace {

namespace fs = std::filesystem;
using dos::Status;

struct NameCase {
    const char* host;
    const char* dos;  // as a search gives it
};

std::vector<std::string> listed_names(std::string_view pattern, std::uint8_t attributes) {
    std::vector<std::string> names;
    dos::FindRecord record;
    for (Status status = dos::find_first(pattern, attributes, record); status == Status::ok;
         status = dos::find_next(record)) {
        names.emplace_back(record.file_name());
    }
    return names;
}

class ShortNamesTest : public ScratchTree {
protected:
    void SetUp() override {
        ScratchTree::SetUp();
        ASSERT_EQ(dos::select_disk(DRIVE_D), Status::ok);
    }
};

TEST_F(ShortNamesTest, HostNamesAsTheyStandOrAliasedAndBack) {
    const std::vector<NameCase> cases = {
        {"GAME.EXE", "GAME.EXE"},
        {"setup.com", "setup.com"},  // its case kept
        {"my prog.exe", "MYPROG~1.EXE"},
        {"two.dots.exe", "TWODOT~1.EXE"},
        {"foo.exex", "FOO~1.EXE"},
        {"x.exe.txt", "XEXE~1.TXT"},
        {"alexander", "ALEXAN~1"},
        {"a+b.bat", "AB~1.BAT"},
        {"back\\slash.exe", "BACKSL~1.EXE"},
        {"line\nfeed", "LINEFE~1"},
        {"\xe9t\xe9.exe", "T~1.EXE"},
        {"PROGRA~1", "PROGRA~1"},      // a valid name: the aliases skip it
        {"Program Data", "PROGRA~2"},  // byte order: "P" before "p"
        {"program files", "PROGRA~3"},
        {"programs and more", "PROGRA~4"},
    };
    for (const NameCase& c : cases) make_file(c.host, c.host);

    std::vector<std::string> expected;
    for (const NameCase& c : cases) expected.emplace_back(c.dos);
    std::sort(expected.begin(), expected.end(), base::comes_before);
    EXPECT_EQ(listed_names("*.*", 0x10), expected);

    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string("host name \"") + c.host + "\"");
        fs::path host;
        for (const std::string& name : {std::string(c.dos), base::ascii_lower(c.dos)}) {
            ASSERT_EQ(dos::find_host_file(name, host), Status::ok) << name;
            EXPECT_EQ(host, root / c.host);
            ASSERT_EQ(dos::find_host_file("d:\\" + name, host), Status::ok) << name;
            EXPECT_EQ(host, root / c.host);
            EXPECT_EQ(listed_names(name, 0), std::vector<std::string>{c.dos});
        }
    }
    // The host's own long names are no DOS names.
    fs::path host;
    EXPECT_EQ(dos::find_host_file("my prog.exe", host), Status::file_not_found);
    EXPECT_EQ(dos::find_host_file("two.dots.exe", host), Status::file_not_found);
    EXPECT_EQ(dos::find_host_file("foo.exe", host), Status::file_not_found);
}

TEST_F(ShortNamesTest, NumbersFollowTheByteOrderOfTheNamesSharingAStem) {
    make_file("my prog b.exe");
    make_file("my prog a.exe");
    make_file("My Prog.exe");
    make_file("my prog.txt");   // another extension: its own numbers
    make_file("myprog~1.exe");  // a valid name holds its alias
    for (int k = 0; k < 9; ++k) make_file("my program " + std::to_string(k) + ".exe");
    const std::vector<std::string> names = listed_names("my*.exe", 0);
    EXPECT_EQ(names, (std::vector<std::string>{"myprog~1.exe", "MYPROG~2.EXE", "MYPROG~3.EXE",
                                               "MYPROG~4.EXE", "MYPROG~5.EXE", "MYPROG~6.EXE",
                                               "MYPROG~7.EXE", "MYPROG~8.EXE", "MYPROG~9.EXE",
                                               "MYPRO~10.EXE", "MYPRO~11.EXE", "MYPRO~12.EXE",
                                               "MYPRO~13.EXE"}));
    fs::path host;
    const std::vector<NameCase> reached = {
        {"My Prog.exe", "MYPROG~2.EXE"},  // "M" before "m"
        {"my prog a.exe", "MYPROG~3.EXE"},    {"my prog b.exe", "MYPROG~4.EXE"},
        {"my program 0.exe", "MYPROG~5.EXE"}, {"my program 5.exe", "MYPRO~10.EXE"},
        {"my program 8.exe", "MYPRO~13.EXE"}, {"my prog.txt", "MYPROG~1.TXT"},
        {"myprog~1.exe", "MYPROG~1.EXE"},
    };
    for (const NameCase& c : reached) {
        ASSERT_EQ(dos::find_host_file(c.dos, host), Status::ok) << c.dos;
        EXPECT_EQ(host, root / c.host) << c.dos;
    }
    // The aliases stay while the names do not change, and move up when one sharing the
    // stem goes.
    EXPECT_EQ(listed_names("my*.exe", 0), names);
    ASSERT_EQ(dos::delete_file("MYPROG~2.EXE"), Status::ok);
    EXPECT_FALSE(fs::exists(root / "My Prog.exe"));
    ASSERT_EQ(dos::find_host_file("MYPROG~2.EXE", host), Status::ok);
    EXPECT_EQ(host, root / "my prog a.exe");
}

TEST_F(ShortNamesTest, NamesDifferingOnlyInCaseTheFirstFoundStands) {
    make_directory("Games");
    make_directory("GAMES");
    make_directory("games");
    make_file("readme.txt");
    make_file("README.TXT");
    EXPECT_EQ(listed_names("*.*", 0x10), (std::vector<std::string>{"GAMES", "GAMES~1", "GAMES~2",
                                                                   "README.TXT", "README~1.TXT"}));
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"games~1", "Games"}, {"GAMES~2", "games"}, {"GAMES", "GAMES"},
        {"Games", "Games"},   {"gAmEs", "GAMES"},  // no exact host name: the DOS name without
                                                   // regard to case
    };
    for (const auto& [name, host] : cases) {
        ASSERT_EQ(dos::change_directory(std::string("\\") + name), Status::ok) << name;
        EXPECT_EQ(fs::current_path(), root / host) << name;
    }
}

TEST_F(ShortNamesTest, EveryCallReachesAliasedDirectories) {
    make_file("program files/my game/the game.exe", "game");
    make_directory(".config/orbik settings");
    ASSERT_EQ(dos::change_directory("\\progra~1\\MYGAME~1"), Status::ok);
    EXPECT_EQ(dos::current_directory(), "D:\\PROGRA~1\\MYGAME~1");
    EXPECT_EQ(fs::current_path(), root / "program files" / "my game");
    EXPECT_EQ(listed_names("*.*", 0x10), (std::vector<std::string>{".", "..", "THEGAM~1.EXE"}));
    fs::path host;
    ASSERT_EQ(dos::find_host_file("d:\\PROGRA~1\\mygame~1\\thegam~1.exe", host), Status::ok);
    EXPECT_EQ(host, root / "program files" / "my game" / "the game.exe");

    // A hidden directory is never listed, but a current directory in it has a DOS name that
    // leads back to it.
    ASSERT_EQ(dos::change_directory("\\config~1\\orbiks~1"), Status::ok);
    const std::string hidden = dos::current_directory();
    EXPECT_EQ(hidden, "D:\\CONFIG~1\\ORBIKS~1");
    ASSERT_EQ(dos::change_directory("\\"), Status::ok);
    EXPECT_EQ(listed_names("*.*", 0x16), std::vector<std::string>{"PROGRA~1"});
    ASSERT_EQ(dos::change_directory(hidden), Status::ok);
    EXPECT_EQ(fs::current_path(), root / ".config" / "orbik settings");

    ASSERT_EQ(dos::rename_file("\\progra~1\\mygame~1\\thegam~1.exe", "\\progra~1\\game.exe"),
              Status::ok);
    EXPECT_TRUE(fs::exists(root / "program files" / "game.exe"));
    EXPECT_EQ(dos::rename_file("\\progra~1\\game.exe", "\\progra~1\\new game.exe"),
              Status::path_not_found);  // a new name must be a DOS name
    EXPECT_EQ(dos::rename_file("\\progra~1\\game.exe", "\\progra~1\\MYGAME~1"),
              Status::access_denied);  // the alias of an entry there
    ASSERT_EQ(dos::delete_file("\\PROGRA~1\\GAME.EXE"), Status::ok);
}

}  // namespace
}  // namespace dos_test

// Host names through the DOS layer: a valid 8.3 name as it stands, any other under a short
// alias of its own (leading characters, "~" and a hash of the name) that siblings coming and
// going never move; every call that takes a name reaches the host entry by its alias.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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
        {"my prog.exe", "MYP~EXVU.EXE"},
        {"two.dots.exe", "TWO~2BAN.EXE"},
        {"foo.exex", "FOO~AM9D.EXE"},
        {"x.exe.txt", "XEX~730F.TXT"},
        {"alexander", "ALE~870J"},
        {"a+b.bat", "AB~RSW3.BAT"},
        {"back\\slash.exe", "BAC~QRWM.EXE"},
        {"line\nfeed", "LIN~MFMW"},
        {"\xe9t\xe9.exe", "T~NSND.EXE"},
        {"PRO~ZFSG", "PRO~ZFSG"},       // a valid name holds the alias of "program files",
        {"program files", "PRO~ZFSH"},  // which takes the next one
        {"Program Data", "PRO~SNVI"},
        {"programs and more", "PRO~ACAB"},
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

// Every DOS name of the tree's root by the host name it stands for, as the layer gives them:
// files through find_host_file, directories by changing into them.
std::map<std::string, std::string> dos_names_by_host() {
    std::map<std::string, std::string> by_host;
    dos::FindRecord record;
    for (Status status = dos::find_first("d:\\*.*", 0x10, record); status == Status::ok;
         status = dos::find_next(record)) {
        const std::string name(record.file_name());
        if (record.attribute == dos::ATTR_DIRECTORY) {
            EXPECT_EQ(dos::change_directory("d:\\" + name), Status::ok) << name;
            by_host[fs::current_path().filename().string()] = name;
            EXPECT_EQ(dos::change_directory("d:\\"), Status::ok);
        } else {
            fs::path host;
            EXPECT_EQ(dos::find_host_file("d:\\" + name, host), Status::ok) << name;
            by_host[host.filename().string()] = name;
        }
    }
    return by_host;
}

// A name ending in "/" is a directory.
void make_entry(const fs::path& root, const std::string& name) {
    if (name.back() == '/') {
        fs::create_directory(root / name.substr(0, name.size() - 1));
    } else {
        std::ofstream(root / name) << "x";
    }
}

std::string host_of(const std::string& name) {
    return name.back() == '/' ? name.substr(0, name.size() - 1) : name;
}

TEST_F(ShortNamesTest, ASiblingThatComesGoesOrIsRenamedMovesNoOtherName) {
    struct Case {
        std::vector<std::string> names;
        std::string sibling;
        std::string renamed;  // the sibling's next name
    };
    const std::vector<Case> cases = {
        {{"my prog dir A/", "my prog dir B/"}, "my prog dir 0/", "my prog dir C/"},
        {{"my prog.exe", "my prog 2.exe", "GAME.EXE", "readme.txt"}, "my prog 1.exe", "my.exe"},
        {{"program files/", "Program Data/", "PRO~ZFSG"}, "programs and more/", "progs/"},
        {{"my prog.exe", ".config/"}, ".cache/", ".my prog.exe"},                 // hidden siblings
        {{"\xe9t\xe9.exe", "\xe0 la plage.exe"}, "\xe9t\xe9 2.exe", "\xe9.exe"},  // no stem
        {{"long name.txt", "GAME.EXE", "Games/"}, "LONGNAME.TXT", "long name 2.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("sibling \"" + c.sibling + "\"");
        fs::remove_all(root);
        fs::create_directory(root);
        for (const std::string& name : c.names) make_entry(root, name);
        const std::map<std::string, std::string> before = dos_names_by_host();
        const auto listed = std::count_if(c.names.begin(), c.names.end(),
                                          [](const std::string& name) { return name[0] != '.'; });
        ASSERT_EQ(before.size(), static_cast<std::size_t>(listed));

        const auto others_kept = [&](const char* step) {
            SCOPED_TRACE(step);
            std::map<std::string, std::string> now = dos_names_by_host();
            for (const auto& [host, name] : before) EXPECT_EQ(now[host], name) << host;
        };
        make_entry(root, c.sibling);
        others_kept("added");
        fs::rename(root / host_of(c.sibling), root / host_of(c.renamed));
        others_kept("renamed");
        fs::remove(root / host_of(c.renamed));
        others_kept("removed");
        EXPECT_EQ(dos_names_by_host(), before);
    }
}

TEST_F(ShortNamesTest, TwentyThousandLongNamesInOneFolderAreListedUnderDistinctNames) {
    constexpr int kCount = 20000;
    const auto host_name = [](int k) {
        return "a long program name " + std::to_string(k) + ".exe";
    };
    for (int k = 0; k < kCount; ++k) std::ofstream(root / host_name(k));
    const std::vector<std::string> names = listed_names("*.*", 0x10);
    ASSERT_EQ(names.size(), static_cast<std::size_t>(kCount));
    std::set<std::string> distinct;
    for (const std::string& name : names) distinct.insert(base::ascii_upper(name));
    EXPECT_EQ(distinct.size(), names.size());
    // Some of them, each read from the whole folder, lead back to files of their own.
    std::set<fs::path> reached;
    fs::path host;
    for (std::size_t k = 0; k < names.size(); k += 5000) {
        ASSERT_EQ(dos::find_host_file(names[k], host), Status::ok) << names[k];
        reached.insert(host);
    }
    EXPECT_EQ(reached.size(), names.size() / 5000);
}

// "my game 620.exe" and "my game 1751.exe" have the same alias: one keeps it, the other
// takes the next, and gets the first when the other goes.
TEST_F(ShortNamesTest, NamesWhoseAliasesCoincideAreToldApart) {
    make_file("my game 620.exe", "620");
    EXPECT_EQ(listed_names("*.exe", 0), std::vector<std::string>{"MYG~5GW8.EXE"});
    make_file("my game 1751.exe", "1751");
    EXPECT_EQ(listed_names("*.exe", 0), (std::vector<std::string>{"MYG~5GW8.EXE", "MYG~5GW9.EXE"}));
    const std::vector<NameCase> reached = {
        {"my game 1751.exe", "MYG~5GW8.EXE"},  // the first in byte order
        {"my game 620.exe", "myg~5gw9.exe"},
    };
    fs::path host;
    for (const NameCase& c : reached) {
        ASSERT_EQ(dos::find_host_file(c.dos, host), Status::ok) << c.dos;
        EXPECT_EQ(host, root / c.host) << c.dos;
    }
    ASSERT_EQ(dos::delete_file("MYG~5GW8.EXE"), Status::ok);
    EXPECT_TRUE(fs::exists(root / "my game 620.exe"));
    ASSERT_EQ(dos::find_host_file("MYG~5GW8.EXE", host), Status::ok);
    EXPECT_EQ(host, root / "my game 620.exe");
    EXPECT_EQ(dos::find_host_file("MYG~5GW9.EXE", host), Status::file_not_found);
}

TEST_F(ShortNamesTest, NamesDifferingOnlyInCaseTheFirstFoundStands) {
    make_directory("Games");
    make_directory("GAMES");
    make_directory("games");
    make_file("readme.txt");
    make_file("README.TXT");
    EXPECT_EQ(listed_names("*.*", 0x10), (std::vector<std::string>{"GAMES", "GAM~PZKL", "GAM~Y22F",
                                                                   "README.TXT", "REA~LQRZ.TXT"}));
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"gam~pzkl", "Games"}, {"GAM~Y22F", "games"}, {"GAMES", "GAMES"},
        {"Games", "Games"},    {"gAmEs", "GAMES"},  // no exact host name: the DOS name without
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
    ASSERT_EQ(dos::change_directory("\\pro~zfsg\\MYG~9HSE"), Status::ok);
    EXPECT_EQ(dos::current_directory(), "D:\\PRO~ZFSG\\MYG~9HSE");
    EXPECT_EQ(fs::current_path(), root / "program files" / "my game");
    EXPECT_EQ(listed_names("*.*", 0x10), (std::vector<std::string>{".", "..", "THE~3PK5.EXE"}));
    fs::path host;
    ASSERT_EQ(dos::find_host_file("d:\\PRO~ZFSG\\myg~9hse\\the~3pk5.exe", host), Status::ok);
    EXPECT_EQ(host, root / "program files" / "my game" / "the game.exe");

    // A hidden directory is never listed, but a current directory in it has a DOS name that
    // leads back to it.
    ASSERT_EQ(dos::change_directory("\\con~j7u0\\orb~svxq"), Status::ok);
    const std::string hidden = dos::current_directory();
    EXPECT_EQ(hidden, "D:\\CON~J7U0\\ORB~SVXQ");
    ASSERT_EQ(dos::change_directory("\\"), Status::ok);
    EXPECT_EQ(listed_names("*.*", 0x16), std::vector<std::string>{"PRO~ZFSG"});
    ASSERT_EQ(dos::change_directory(hidden), Status::ok);
    EXPECT_EQ(fs::current_path(), root / ".config" / "orbik settings");

    ASSERT_EQ(dos::rename_file("\\pro~zfsg\\myg~9hse\\the~3pk5.exe", "\\pro~zfsg\\game.exe"),
              Status::ok);
    EXPECT_TRUE(fs::exists(root / "program files" / "game.exe"));
    EXPECT_EQ(dos::rename_file("\\pro~zfsg\\game.exe", "\\pro~zfsg\\new game.exe"),
              Status::path_not_found);  // a new name must be a DOS name
    EXPECT_EQ(dos::rename_file("\\pro~zfsg\\game.exe", "\\pro~zfsg\\MYG~9HSE"),
              Status::access_denied);  // the alias of an entry there
    ASSERT_EQ(dos::delete_file("\\PRO~ZFSG\\GAME.EXE"), Status::ok);
}

}  // namespace
}  // namespace dos_test

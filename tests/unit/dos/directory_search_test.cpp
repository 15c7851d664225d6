// Find first and find next: what a search lists ("." and ".." only in a subdirectory, hidden
// names never, names DOS cannot hold under their aliases, directories 10h alone), the
// attribute mask, existence tests without regard to case, and the find record.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/current_directory.h"
#include "platform/dos/directory_search.h"
#include "platform/dos/drive_table.h"
#include "scratch_tree.h"

namespace dos_test {
namespace {

namespace fs = std::filesystem;
using dos::Status;

// Every entry a search gives, as "name attribute" words ("GAME.EXE 20", "tools 10").
std::vector<std::string> search(std::string_view path, std::uint8_t attributes) {
    // Stops at the first status that is not ok, so a missing path, an unmapped drive and a pattern
    // without a match all come back as an empty list. StatusesOfFailedSearches tells them apart.
    std::vector<std::string> found;
    dos::FindRecord record;
    for (Status status = dos::find_first(path, attributes, record); status == Status::ok;
         status = dos::find_next(record)) {
        // Room for two hex digits and the terminating null. The padding matters to the expected
        // strings: a system entry reads "04", not "4".
        char attribute[4];
        std::snprintf(attribute, sizeof attribute, "%02x", record.attribute);
        found.push_back(std::string(record.file_name()) + " " + attribute);
    }
    return found;
}

// Each test starts from the same small tree as drive D:, with its root current. The names mix
// upper and lower case, so that listing order and matching can both be seen to ignore case.
class DirectorySearchTest : public ScratchTree {
protected:
    void SetUp() override {
        ScratchTree::SetUp();
        // The five bytes are the size that RecordHoldsSizeDateAndTime reads back.
        make_file("GAME.EXE", "12345");
        make_file("setup.com");
        make_file("Run.Bat");
        make_file("README.TXT");
        make_file("noext");
        make_file(".profile");
        make_file(".secret.exe");
        make_file("longername.exe");  // 14 characters: listed as LON~F88X.EXE
        make_file("12345678.123");    // 12 characters: fits
        make_directory("TOOLS/sub");
        make_directory(".git");
        make_directory("verylongdirname");
        make_file("TOOLS/tool.exe");
        // Makes D: current, so that paths without a drive letter, such as "*.*" or "tools", are
        // looked up in this tree.
        ASSERT_EQ(dos::select_disk(DRIVE_D), Status::ok);
    }
};

using Names = std::vector<std::string>;

// One search and what it must give. The comparison is of whole lists, so the names must stand in
// listing order.
struct Case {
    const char* path;
    std::uint8_t attributes;
    Names expected;
};

TEST_F(DirectorySearchTest, RootListsFilesAndDirectoriesWithoutDotEntries) {
    // The mask 10h adds directories to the files and does not leave the files out. Order ignores
    // case and mixes both kinds: noext comes before README.TXT, and setup.com before TOOLS.
    EXPECT_EQ(search("*.*", 0x10),
              (Names{"12345678.123 20", "GAME.EXE 20", "LON~F88X.EXE 20", "noext 20",
                     "README.TXT 20", "Run.Bat 20", "setup.com 20", "TOOLS 10", "VER~5A4S 10"}));
}

TEST_F(DirectorySearchTest, SubdirectoryBeginsWithDotAndDotDot) {
    EXPECT_EQ(search("d:\\tools\\*.*", 0x10), (Names{". 10", ".. 10", "sub 10", "tool.exe 20"}));
    // The sub directory is empty, so its listing shows that the two dot entries do not depend on
    // there being others.
    ASSERT_EQ(dos::change_directory("tools\\sub"), Status::ok);
    EXPECT_EQ(search("*.*", 0x10), (Names{". 10", ".. 10"}));
}

TEST_F(DirectorySearchTest, AttributeMaskAndPatterns) {
    const std::vector<Case> cases = {
        {"*.*",
         0,
         {"12345678.123 20", "GAME.EXE 20", "LON~F88X.EXE 20", "noext 20", "README.TXT 20",
          "Run.Bat 20", "setup.com 20"}},
        {"\\tools\\*.*", 0, {"tool.exe 20"}},  // no directory, so no "." and ".."
        {"*.exe", 0x10, {"GAME.EXE 20", "LON~F88X.EXE 20"}},
        {"*.EXE", 0x16, {"GAME.EXE 20", "LON~F88X.EXE 20"}},   // hidden names stay hidden
        {"*", 0x10, {"noext 20", "TOOLS 10", "VER~5A4S 10"}},  // no dot: no extension
        {"?????.*", 0, {"GAME.EXE 20", "noext 20", "Run.Bat 20", "setup.com 20"}},
        {"S*.C?M", 0, {"setup.com 20"}},
        {"game.exe", 0, {"GAME.EXE 20"}},  // an existence test ignores case
        {"d:\\Tools\\TOOL.EXE", 0, {"tool.exe 20"}},
        {"tools", 0, {}},  // a directory is no file
        {"tools", 0x10, {"TOOLS 10"}},
        {".profile", 0x16, {}},
        {"longername.exe", 0, {}},                 // a host name DOS cannot hold
        {"lon~f88x.exe", 0, {"LON~F88X.EXE 20"}},  // its alias
        {"verylongdirname", 0x10, {}},
        {"VeR~5a4S", 0x10, {"VER~5A4S 10"}},
        {"sec~kemy.exe", 0x16, {}},  // a hidden name's alias lists nothing
        {"\\tools\\", 0x10, {}},
        {"nothing\\*.*", 0x10, {}},
    };
    for (const Case& c : cases) {
        // Without the cast the stream would print the attribute byte as a character.
        EXPECT_EQ(search(c.path, c.attributes), c.expected)
            << c.path << " with attributes " << int{c.attributes};
    }
}

// Symbolic links are followed; one that leads nowhere names nothing; what is neither a file
// nor a directory (a fifo) is a system entry, seen only by a mask with 04h.
TEST_F(DirectorySearchTest, LinksAreFollowedAndOtherEntriesAreSystemEntries) {
    make_directory("kinds");
    make_file("kinds/target.exe", "1234");
    // A relative link target is resolved from the directory holding the link: this one means
    // kinds/target.exe, and "../TOOLS" below means the TOOLS directory in the root.
    fs::create_symlink("target.exe", root / "kinds" / "link.exe");
    fs::create_directory_symlink("../TOOLS", root / "kinds" / "tools.lnk");
    fs::create_symlink("missing.exe", root / "kinds" / "dangling.exe");
    ASSERT_EQ(mkfifo((root / "kinds" / "pipe.exe").c_str(), 0600), 0);
    // The mask 16h is 10h + 04h + 02h, so it takes in the 04h that the fifo needs; with 10h alone
    // pipe.exe is missing from the same listing. The dangling link stays out under either mask.
    const std::vector<Case> cases = {
        {"\\kinds\\*.*", 0x10, {". 10", ".. 10", "link.exe 20", "target.exe 20", "tools.lnk 10"}},
        {"\\kinds\\*.*",
         0x16,
         {". 10", ".. 10", "link.exe 20", "pipe.exe 04", "target.exe 20", "tools.lnk 10"}},
        {"\\kinds\\link.exe", 0, {"link.exe 20"}},
        {"\\kinds\\LINK.EXE", 0, {"link.exe 20"}},
        {"\\kinds\\dangling.exe", 0x16, {}},
        {"\\kinds\\DANGLING.EXE", 0x16, {}},
        {"\\kinds\\pipe.exe", 0, {}},
        {"\\kinds\\pipe.exe", 0x04, {"pipe.exe 04"}},
        {"\\kinds\\tools.lnk", 0x10, {"tools.lnk 10"}},
        {"\\kinds\\tools.lnk\\tool.exe", 0, {"tool.exe 20"}},
        {"\\kinds\\..", 0x10, {".. 10"}},
        {"\\kinds\\.", 0x10, {". 10"}},
        {"..", 0x10, {}},  // the root has neither
        {".", 0x10, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(search(c.path, c.attributes), c.expected)
            << c.path << " with attributes " << int{c.attributes};
    }
    dos::FindRecord record;
    ASSERT_EQ(dos::find_first("\\kinds\\link.exe", 0, record), Status::ok);
    EXPECT_EQ(record.size(), 4u);  // the target's
    fs::path host;
    // The host path is that of the link itself, although the size above came from its target.
    EXPECT_EQ(dos::find_host_file("\\kinds\\link.exe", host), Status::ok);
    EXPECT_EQ(host, root / "kinds" / "link.exe");
    // This lookup takes no attribute mask and accepts only files, links to files included. A fifo,
    // a dangling link and a link to a directory all count as not found.
    for (const char* name : {"\\kinds\\pipe.exe", "\\kinds\\dangling.exe", "\\kinds\\tools.lnk"}) {
        EXPECT_EQ(dos::find_host_file(name, host), Status::file_not_found) << name;
    }
}

TEST_F(DirectorySearchTest, StatusesOfFailedSearches) {
    dos::FindRecord record;
    // The directory exists but nothing matches, which is a different status from a directory that
    // cannot be found. Going on with the record of a failed search gives no_more_files in both
    // cases.
    EXPECT_EQ(dos::find_first("*.zip", 0x10, record), Status::no_more_files);
    EXPECT_EQ(dos::find_next(record), Status::no_more_files);
    EXPECT_EQ(dos::find_first("nothing\\*.*", 0x10, record), Status::path_not_found);
    EXPECT_EQ(dos::find_first("x:\\*.*", 0x10, record), Status::invalid_drive);
    EXPECT_EQ(dos::find_first("..\\*.*", 0x10, record), Status::path_not_found);
    EXPECT_EQ(dos::find_next(record), Status::no_more_files);
}

TEST_F(DirectorySearchTest, ExactNameComesBeforeOneDifferingInCase) {
    make_file("Data.Cfg", "upper");
    make_file("data.cfg", "lower!");
    // The two names differ only in case, so DOS could not tell them apart. The first listed keeps
    // its name and the second appears under an alias.
    EXPECT_EQ(search("d*.cfg", 0), (Names{"Data.Cfg 20", "DAT~XRP6.CFG 20"}));
    dos::FindRecord record;
    // The exact host name reaches its file, which DOS sees under its alias: the first in
    // listing order keeps the name.
    ASSERT_EQ(dos::find_first("data.cfg", 0, record), Status::ok);
    EXPECT_EQ(record.file_name(), "DAT~XRP6.CFG");
    // An exact match ends the search after one entry, even though Data.Cfg also matches when case
    // is ignored.
    EXPECT_EQ(dos::find_next(record), Status::no_more_files);
    fs::path host;
    ASSERT_EQ(dos::find_host_file("data.cfg", host), Status::ok);
    EXPECT_EQ(host, root / "data.cfg");
    ASSERT_EQ(dos::find_host_file("DAT~XRP6.CFG", host), Status::ok);
    EXPECT_EQ(host, root / "data.cfg");
    ASSERT_EQ(dos::find_first("Data.Cfg", 0, record), Status::ok);
    EXPECT_EQ(record.file_name(), "Data.Cfg");
    // Neither host name is spelled this way, so the match without regard to case decides.
    ASSERT_EQ(dos::find_first("DATA.CFG", 0, record), Status::ok);
    EXPECT_EQ(record.file_name(), "Data.Cfg");  // the first in listing order
    ASSERT_EQ(dos::find_host_file("DATA.CFG", host), Status::ok);
    EXPECT_EQ(host, root / "Data.Cfg");
}

TEST_F(DirectorySearchTest, RecordHoldsSizeDateAndTime) {
    // The tm fields count years from 1900 and months from 0. The -1 lets mktime work out whether
    // daylight saving time applies, so the record is compared with local time.
    std::tm noon{};
    noon.tm_year = 1994 - 1900;
    noon.tm_mon = 7 - 1;
    noon.tm_mday = 15;
    noon.tm_hour = 12;
    noon.tm_min = 34;
    noon.tm_sec = 56;
    noon.tm_isdst = -1;
    const auto when = std::chrono::system_clock::from_time_t(std::mktime(&noon));
    fs::last_write_time(root / "GAME.EXE", fs::file_time_type::clock::from_sys(when));
    dos::FindRecord record;
    ASSERT_EQ(dos::find_first("game.exe", 0, record), Status::ok);
    EXPECT_EQ(record.size(), 5u);
    EXPECT_EQ(record.attribute, dos::ATTR_ARCHIVE);
    // Year since 1980, month and day packed into one word: 14 * 512 + 7 * 32 + 15 = 7407.
    EXPECT_EQ(record.date(), ((1994 - 1980) << 9) | (7 << 5) | 15);
    // Seconds are held in units of two, so 56 is stored as 28; an odd second would lose one.
    EXPECT_EQ(record.time(), (12 << 11) | (34 << 5) | (56 / 2));
    // Checks the layout behind the accessors: attribute at offset 21, the low byte of the size at
    // 26 and the null-terminated name at 30.
    const auto bytes = reinterpret_cast<const unsigned char*>(&record);
    EXPECT_EQ(bytes[21], 0x20);
    EXPECT_EQ(bytes[26], 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 30)), "GAME.EXE");

    ASSERT_EQ(dos::find_first("tools", 0x10, record), Status::ok);
    EXPECT_EQ(record.size(), 0u);
}

TEST_F(DirectorySearchTest, CopiedRecordGoesOnFromWhereItStood) {
    dos::FindRecord record;
    ASSERT_EQ(dos::find_first("*.*", 0, record), Status::ok);
    ASSERT_EQ(dos::find_next(record), Status::ok);
    // The copy is taken after 12345678.123 and GAME.EXE. Both records then give the third name; if
    // they shared one position, the second call would move on to noext.
    dos::FindRecord copy = record;
    ASSERT_EQ(dos::find_next(record), Status::ok);
    ASSERT_EQ(dos::find_next(copy), Status::ok);
    EXPECT_EQ(record.file_name(), copy.file_name());
    EXPECT_EQ(record.file_name(), "LON~F88X.EXE");
}

TEST_F(DirectorySearchTest, OldestSearchesAreDroppedAfterThirtyTwoNewer) {
    dos::FindRecord oldest;
    ASSERT_EQ(dos::find_first("*.*", 0, oldest), Status::ok);
    dos::FindRecord kept;
    // Reusing one record still starts a new search each time: 31 here and the oldest make 32.
    for (int i = 0; i < 31; ++i) ASSERT_EQ(dos::find_first("*.*", 0, kept), Status::ok);
    ASSERT_EQ(dos::find_next(oldest), Status::ok);  // 32 searches are kept
    // The 33rd search pushes out the oldest, although that one was used just before: age counts
    // from find_first, not from the last find_next.
    ASSERT_EQ(dos::find_first("*.*", 0, kept), Status::ok);
    EXPECT_EQ(dos::find_next(oldest), Status::no_more_files);
    EXPECT_EQ(dos::find_next(kept), Status::ok);
}

TEST_F(DirectorySearchTest, SearchSeesTheDirectoryAsItWasWhenItStarted) {
    dos::FindRecord record;
    ASSERT_EQ(dos::find_first("*.com", 0, record), Status::ok);
    // The new file matches the pattern and sorts before setup.com, the one entry already given,
    // yet the running search neither lists it nor repeats setup.com.
    make_file("LATER.COM");
    EXPECT_EQ(dos::find_next(record), Status::no_more_files);
}

}  // namespace
}  // namespace dos_test

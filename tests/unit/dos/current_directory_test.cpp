// Drives, the current drive and the current directory: paths found without regard to case
// (exact match first), "." and "..", the DOS form of the current directory (aliases for the
// names DOS cannot hold), and the host working directory following the current drive.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/current_directory.h"
#include "platform/dos/drive_table.h"
#include "scratch_tree.h"

namespace dos_test {
namespace {

namespace fs = std::filesystem;
using dos::Status;

class CurrentDirectoryTest : public ScratchTree {
protected:
    void SetUp() override {
        ScratchTree::SetUp();
        make_directory("Games/Arcade");
        make_directory("games");  // differs from Games only in case
        make_directory("TOOLS/bin");
        make_directory(".hidden");
        make_directory("a very long directory name");
        make_file("readme.txt");
        ASSERT_EQ(dos::select_disk(DRIVE_D), Status::ok);
    }
};

TEST_F(CurrentDirectoryTest, StartsOnDriveCInTheHostWorkingDirectory) {
    fs::current_path(root / "a very long directory name");
    dos::reset_drive_table();
    EXPECT_EQ(dos::current_disk(), dos::DRIVE_C);
    const std::string start = dos::current_directory();
    EXPECT_EQ(start.substr(0, 3), "C:\\");
    EXPECT_EQ(start.substr(start.size() - 9), "\\AVE~8F3Z") << start;
    // The DOS form leads back to the host directory.
    ASSERT_EQ(dos::change_directory("\\"), Status::ok);
    ASSERT_EQ(dos::change_directory(start), Status::ok) << start;
    EXPECT_EQ(fs::current_path(), root / "a very long directory name");
    EXPECT_EQ(dos::current_directory(), start);
}

struct ChangeCase {
    std::string start;  // made current first ("" = the root of D:)
    std::string path;   // given to change_directory
    Status status;
    std::string result;  // current_directory() afterwards
};

std::ostream& operator<<(std::ostream& out, const ChangeCase& c) {
    return out << "from \"" << c.start << "\" cd \"" << c.path << "\"";
}

TEST_F(CurrentDirectoryTest, ChangesDirectoryAsDosDoes) {
    const std::vector<ChangeCase> cases = {
        {"", "\\games", Status::ok, "D:\\GAM~Y22F"},  // the exact name first, which
                                                      // DOS sees under its alias
        {"", "\\GAMES", Status::ok, "D:\\Games"},     // else the first differing in case
        {"", "\\gAmEs\\ARCADE", Status::ok, "D:\\Games\\Arcade"},
        {"", "\\games\\arcade", Status::path_not_found, "D:\\"},  // games, taken first, has none
        {"", "tools", Status::ok, "D:\\TOOLS"},
        {"", "tools\\BIN\\", Status::ok, "D:\\TOOLS\\bin"},  // a trailing backslash is taken
        {"", "/tools/bin", Status::ok, "D:\\TOOLS\\bin"},
        {"", "d:\\tools", Status::ok, "D:\\TOOLS"},
        {"", "D:tools", Status::ok, "D:\\TOOLS"},  // relative on the named drive
        {"\\TOOLS\\bin", "..", Status::ok, "D:\\TOOLS"},
        {"\\TOOLS\\bin", "..\\..", Status::ok, "D:\\"},
        {"\\TOOLS\\bin", "..\\..\\Games\\.\\arcade", Status::ok, "D:\\Games\\Arcade"},
        {"\\TOOLS\\bin", "\\", Status::ok, "D:\\"},
        {"\\TOOLS", ".", Status::ok, "D:\\TOOLS"},
        {"", "hid~tisu", Status::ok, "D:\\HID~TISU"},     // hidden, not missing
        {"", ".hidden", Status::path_not_found, "D:\\"},  // no DOS name
        {"", "AVE~8F3Z", Status::ok, "D:\\AVE~8F3Z"},
        {"", "a very long directory name", Status::path_not_found, "D:\\"},
        {"", "..", Status::path_not_found, "D:\\"},  // the root has no ".."
        {"\\TOOLS", "..\\..", Status::path_not_found, "D:\\TOOLS"},
        {"\\TOOLS", "nothing", Status::path_not_found, "D:\\TOOLS"},
        {"\\TOOLS", "\\readme.txt", Status::path_not_found, "D:\\TOOLS"},  // a file
        {"\\TOOLS", "\\gam*", Status::path_not_found, "D:\\TOOLS"},
        {"\\TOOLS", "", Status::path_not_found, "D:\\TOOLS"},
        {"\\TOOLS", "q:\\", Status::invalid_drive, "D:\\TOOLS"},
        {"\\TOOLS", "1:\\", Status::invalid_drive, "D:\\TOOLS"},
    };
    for (const ChangeCase& c : cases) {
        ASSERT_EQ(dos::change_directory("d:\\"), Status::ok);
        if (!c.start.empty()) {
            ASSERT_EQ(dos::change_directory(c.start), Status::ok) << c;
        }
        EXPECT_EQ(dos::change_directory(c.path), c.status) << c;
        EXPECT_EQ(dos::current_directory(), c.result) << c;
    }
}

TEST_F(CurrentDirectoryTest, HostWorkingDirectoryFollowsTheCurrentDrive) {
    ASSERT_EQ(dos::change_directory("Games\\arcade"), Status::ok);
    EXPECT_EQ(fs::current_path(), root / "Games" / "Arcade");

    // Another drive's directory changes without moving the host.
    ASSERT_EQ(dos::select_disk(dos::DRIVE_C), Status::ok);
    const fs::path c_directory = fs::current_path();
    EXPECT_NE(c_directory, root / "Games" / "Arcade");
    ASSERT_EQ(dos::change_directory("d:\\tools"), Status::ok);
    EXPECT_EQ(fs::current_path(), c_directory);
    ASSERT_EQ(dos::select_disk(DRIVE_D), Status::ok);
    EXPECT_EQ(fs::current_path(), root / "TOOLS");  // D: kept its own current directory
    EXPECT_EQ(dos::current_directory(), "D:\\TOOLS");
    ASSERT_EQ(dos::select_disk(dos::DRIVE_C), Status::ok);
    EXPECT_EQ(fs::current_path(), c_directory);
}

TEST_F(CurrentDirectoryTest, ReturnsToADirectoryReadBefore) {
    ASSERT_EQ(dos::change_directory("\\GAMES\\ARCADE"), Status::ok);
    const std::string saved = dos::current_directory();
    ASSERT_EQ(dos::change_directory("\\"), Status::ok);
    ASSERT_EQ(dos::select_disk(dos::DRIVE_C), Status::ok);
    // The saved text names its drive: changing to it sets that drive's directory.
    ASSERT_EQ(dos::change_directory(saved), Status::ok);
    ASSERT_EQ(dos::select_disk(saved[0] - 64), Status::ok);
    EXPECT_EQ(dos::current_directory(), saved);
    EXPECT_EQ(fs::current_path(), root / "Games" / "Arcade");
}

TEST_F(CurrentDirectoryTest, ProbingTheDrivesFindsOnlyThoseMapped) {
    std::string found;
    for (int drive = 1; drive <= dos::DRIVE_COUNT; ++drive) {
        if (dos::select_disk(drive) == Status::ok && dos::current_disk() == drive) {
            found += static_cast<char>('A' + drive - 1);
        }
    }
    EXPECT_EQ(found, "CD");
    EXPECT_EQ(dos::current_disk(), DRIVE_D);  // the last drive found stays current
    EXPECT_EQ(dos::select_disk(0), Status::invalid_drive);
    EXPECT_EQ(dos::select_disk(27), Status::invalid_drive);
    EXPECT_EQ(dos::select_disk(1), Status::invalid_drive);
    EXPECT_EQ(dos::current_disk(), DRIVE_D);
}

TEST_F(CurrentDirectoryTest, DriveCCannotBeMappedElsewhere) {
    EXPECT_EQ(dos::map_drive('C', root), Status::invalid_drive);
    EXPECT_EQ(dos::map_drive('c', root), Status::invalid_drive);
    EXPECT_EQ(dos::map_drive('3', root), Status::invalid_drive);
    ASSERT_EQ(dos::select_disk(dos::DRIVE_C), Status::ok);
    ASSERT_EQ(dos::change_directory("\\"), Status::ok);
    EXPECT_EQ(dos::current_directory(), "C:\\");
    EXPECT_EQ(fs::current_path(), "/");
}

TEST_F(CurrentDirectoryTest, SettingMapsFurtherDrives) {
    make_directory("floppy");
    std::string setting = "A=";
    setting.append((root / "floppy").string()).append(";junk;C=/tmp;Q=;e=");
    setting.append((root / "TOOLS").string());
    setenv("ORBIK_DRIVES", setting.c_str(), 1);
    dos::reset_drive_table();
    std::string found;
    for (int drive = 1; drive <= dos::DRIVE_COUNT; ++drive) {
        if (dos::select_disk(drive) == Status::ok) found += static_cast<char>('A' + drive - 1);
    }
    EXPECT_EQ(found, "ACE");  // D: of the test is gone with the reset; C: stays the root
    ASSERT_EQ(dos::select_disk(5), Status::ok);
    ASSERT_EQ(dos::change_directory("BIN"), Status::ok);
    EXPECT_EQ(dos::current_directory(), "E:\\bin");
    EXPECT_EQ(fs::current_path(), root / "TOOLS" / "bin");
    ASSERT_EQ(dos::select_disk(dos::DRIVE_C), Status::ok);
    ASSERT_EQ(dos::change_directory("\\"), Status::ok);
    EXPECT_EQ(fs::current_path(), "/");
}

}  // namespace
}  // namespace dos_test

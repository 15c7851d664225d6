// Deleting and renaming files named by DOS paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/drive_table.h"
#include "platform/dos/file_operations.h"
#include "scratch_tree.h"

namespace dos_test {
namespace {

namespace fs = std::filesystem;
using dos::Status;

class FileOperationsTest : public ScratchTree {
protected:
    void SetUp() override {
        // The base SetUp comes first, as it creates the root that make_file writes under and maps
        // it as D:, which select_disk then needs.
        ScratchTree::SetUp();
        make_file("ORBIKDAT.CFG", "entries");
        make_file("orx_file.tmp", "packed");
        make_file("Games/GAME.EXE");
        make_directory("Tools");
        // Paths without a drive letter, such as "games\\game.exe", are looked up on the current
        // drive, so D: is selected before any test body runs.
        ASSERT_EQ(dos::select_disk(DRIVE_D), Status::ok);
    }

    // Reads through the host file system, so the case of the name counts where the host
    // distinguishes it. A file that can't be opened gives an empty string, which differs from both
    // contents written in SetUp.
    std::string read(const fs::path& relative) {
        std::ifstream in(root / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(FileOperationsTest, DeleteFindsTheFileWithoutRegardToCase) {
    struct Case {
        const char* path;
        Status status;
    };
    // The rows share one tree and run in order. ORBIKDAT.CFG still exists when "*.cfg" is tried,
    // so file_not_found there shows that the wildcard isn't expanded; the last row then deletes
    // that file by its full name.
    const std::vector<Case> cases = {
        {"games\\game.exe", Status::ok},
        {"games\\game.exe", Status::file_not_found},  // gone now
        {"nothing\\game.exe", Status::path_not_found},
        {"*.cfg", Status::file_not_found},
        {"tools", Status::access_denied},
        {"games\\", Status::file_not_found},
        {"x:game.exe", Status::invalid_drive},
        {"d:\\orbikdat.cfg", Status::ok},
    };
    for (const Case& c : cases) EXPECT_EQ(dos::delete_file(c.path), c.status) << c.path;
    EXPECT_FALSE(fs::exists(root / "ORBIKDAT.CFG"));
    EXPECT_TRUE(fs::is_directory(root / "Tools"));
}

TEST_F(FileOperationsTest, RenameReplacesAFileDeletedFirst) {
    // How a packed record file takes the place of the old one.
    EXPECT_EQ(dos::rename_file("orx_file.tmp", "orbikdat.cfg"), Status::access_denied);
    EXPECT_EQ(read("ORBIKDAT.CFG"), "entries");
    ASSERT_EQ(dos::delete_file("orbikdat.cfg"), Status::ok);
    ASSERT_EQ(dos::rename_file("ORX_FILE.TMP", "orbikdat.cfg"), Status::ok);
    EXPECT_EQ(read("orbikdat.cfg"), "packed");
    EXPECT_FALSE(fs::exists(root / "orx_file.tmp"));
}

TEST_F(FileOperationsTest, RenameRules) {
    struct Case {
        const char* from;
        const char* to;
        Status status;
    };
    // Order matters here too: "games" must still exist as a target before the last row renames it,
    // and orbikdat.cfg must stay in place until it moves into Tools.
    const std::vector<Case> cases = {
        {"nothing.txt", "x.txt", Status::file_not_found},
        {"orbikdat.cfg", "c:\\x.cfg", Status::not_same_device},
        {"orbikdat.cfg", "nothing\\x.cfg", Status::path_not_found},
        {"orbikdat.cfg", "*.bak", Status::path_not_found},
        {"orbikdat.cfg", "tools\\", Status::path_not_found},
        {"orbikdat.cfg", "games", Status::access_denied},
        {"orbikdat.cfg", "orbikdat.cfg", Status::ok},  // itself, whatever the case
        {"orbikdat.cfg", "Orbikdat.Cfg", Status::ok},
        {"orbikdat.cfg", "tools\\entries.bak", Status::ok},  // into another directory
        {"games", "Play", Status::ok},                       // a directory too
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dos::rename_file(c.from, c.to), c.status) << c.from << " -> " << c.to;
    }
    EXPECT_EQ(read("Tools/entries.bak"), "entries");
    // The file inside moves along with its renamed directory.
    EXPECT_TRUE(fs::exists(root / "Play" / "GAME.EXE"));
}

}  // namespace
}  // namespace dos_test

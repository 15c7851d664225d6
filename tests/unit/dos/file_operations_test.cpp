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

// Plants a small tree under root, makes D: the current drive and then checks deletes and renames
// twice: by the Status returned and by what the host directory holds afterwards. The tables of DOS
// paths run top to bottom on one tree, so a row sees what earlier rows deleted or moved. The last
// test skips DOS names and calls the two host move functions directly with host paths.
class FileOperationsTest : public ScratchTree {
protected:
    void SetUp() override {
        ScratchTree::SetUp();
        make_file("ORBIKDAT.CFG", "entries");
        make_file("orx_file.tmp", "packed");
        make_file("Games/GAME.EXE");
        make_directory("Tools");
        ASSERT_EQ(dos::select_disk(DRIVE_D), Status::ok);
    }

    // Takes a host path, so the spelling must be exact on a case-sensitive file system. A file
    // that cannot be opened reads as an empty string, which shows up as a failed comparison.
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
    // A missing folder gives path_not_found, a missing last name file_not_found. The pattern
    // "*.cfg" is not expanded: it finds nothing although ORBIKDAT.CFG is there, and the last row
    // still needs that file.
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
    // The new entry has the spelling passed to the rename, not that of the deleted ORBIKDAT.CFG.
    EXPECT_EQ(read("orbikdat.cfg"), "packed");
    EXPECT_FALSE(fs::exists(root / "orx_file.tmp"));
}

TEST_F(FileOperationsTest, RenameRules) {
    struct Case {
        const char* from;
        const char* to;
        Status status;
    };
    // Order matters: refused rows leave the file for the next one, and the move into tools must be
    // the last row using orbikdat.cfg. "games" is refused as a target while the folder Games still
    // has that name, so its own rename to Play comes last.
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
    EXPECT_TRUE(fs::exists(root / "Play" / "GAME.EXE"));
}

// The host move behind a rename never replaces what it finds under the new name, whatever
// stands there, even when it appeared after the rename looked; on file systems without
// RENAME_NOREPLACE neither.
TEST_F(FileOperationsTest, TheMoveNeverReplacesAnExistingEntry) {
    using Move = Status (*)(const fs::path&, const fs::path&);
    // Both functions must pass the same table, so each pass has to leave the tree as it found it.
    for (const Move move : {&dos::internal::move_without_replacing, &dos::internal::move_by_link}) {
        struct Case {
            const char* what;
            void (*plant)(const fs::path& at);  // nullptr: nothing there
            Status status;
        };
        const Case cases[] = {
            {"nothing there", nullptr, Status::ok},
            {"a file", [](const fs::path& at) { std::ofstream(at) << "theirs"; },
             Status::access_denied},
            {"an empty directory", [](const fs::path& at) { fs::create_directory(at); },
             Status::access_denied},
            {"a dangling symlink", [](const fs::path& at) { fs::create_symlink("gone", at); },
             Status::access_denied},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.what << (move == &dos::internal::move_by_link ? ", by a link" : ""));
            const fs::path from = root / "mine.txt", to = root / "NEW.TXT";
            std::ofstream(from) << "mine";
            if (c.plant != nullptr) c.plant(to);
            // symlink_status does not follow links, so the dangling link counts as a symlink;
            // following it would report not_found, the same as an empty place.
            const fs::file_type planted = fs::symlink_status(to).type();
            EXPECT_EQ(move(from, to), c.status);
            if (c.status == Status::ok) {
                EXPECT_EQ(read("NEW.TXT"), "mine");
                EXPECT_FALSE(fs::exists(from));
            } else {
                EXPECT_EQ(read("mine.txt"), "mine");
                EXPECT_EQ(fs::symlink_status(to).type(), planted);
                if (planted == fs::file_type::regular) {
                    EXPECT_EQ(read("NEW.TXT"), "theirs");
                }
            }
            // Removes a link itself, not its target, and accepts a path that is already gone, as
            // mine.txt is after a successful move. A leftover NEW.TXT would make the next row's
            // planting fail or spoil it.
            fs::remove_all(to);
            fs::remove_all(from);
        }
        // A directory moves too.
        ASSERT_EQ(move(root / "Tools", root / "Kit"), Status::ok);
        EXPECT_TRUE(fs::is_directory(root / "Kit"));
        // Moves the folder back under its old name, because the second function starts from Tools
        // again.
        ASSERT_EQ(move(root / "Kit", root / "Tools"), Status::ok);
    }
}

}  // namespace
}  // namespace dos_test

// Packing: what is kept, where the cursor is, and that a failing file operation loses nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "faulty_file_layer.h"
#include "store/record_file.h"
#include "store_test_support.h"

namespace {

std::string rec(char status, std::string_view name) { return small_record(status, name); }

using RecordFilePack = SmallRecordFileTest;

TEST_F(RecordFilePack, KeepsTheActiveRecordsInOrder) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"all active", rec('c', "A") + rec('c', "B"), rec('c', "A") + rec('c', "B")},
        {"deleted ones dropped", rec('c', "A") + rec('d', "B") + rec('c', "C") + rec('d', "D"),
         rec('c', "A") + rec('c', "C")},
        {"damaged ones dropped", rec('x', "A") + rec('c', "B") + rec('\0', "C"), rec('c', "B")},
        {"a cut-off tail dropped", rec('c', "A") + "cBB", rec('c', "A")},
        {"all deleted", rec('d', "A") + rec('d', "B"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_with(c.before);
        EXPECT_EQ(file.pack(RF_NO_READ), RF_OK);
        EXPECT_EQ(file.state(), RS_POSITIONED);
        EXPECT_EQ(file.record_count() * 7, static_cast<std::int32_t>(c.after.size()));
        EXPECT_FALSE(file_exists(kCopyName));
        EXPECT_EQ(closed_bytes(), c.after);
    }
}

TEST_F(RecordFilePack, ReadLoadsTheFirstRecordLeft) {
    open_with(rec('d', "A") + rec('c', "B") + rec('c', "C"));
    EXPECT_EQ(file.pack(RF_READ), RF_OK);
    EXPECT_EQ(file.state(), RS_LOADED_ACTIVE);
    EXPECT_EQ(name(), "B");
    EXPECT_EQ(file.next(), RF_OK);
    EXPECT_EQ(name(), "C");
}

TEST_F(RecordFilePack, AllDeletedLeavesAnEmptyFile) {
    open_with(rec('d', "A") + rec('d', "B"));
    EXPECT_EQ(file.pack(RF_READ), RF_OK);
    EXPECT_EQ(file.state(), RS_FILE_EMPTY);
    EXPECT_EQ(file.is_empty(), RF_ERROR);
    EXPECT_EQ(std::filesystem::file_size(kName), 0u);
    EXPECT_EQ(file.pack(RF_READ), RF_ERROR);  // nothing to pack
}

TEST_F(RecordFilePack, TheHandleGoesOnAfterAPack) {
    open_with(rec('c', "A") + rec('d', "B"));
    file.put_field(1, "C");
    file.put_field(2, "t");
    ASSERT_EQ(file.save(RF_APPEND), RF_OK);  // still in the stream's buffer
    ASSERT_EQ(file.mark_deleted(), RF_OK);
    ASSERT_EQ(file.save(RF_APPEND), RF_OK);
    ASSERT_EQ(file.pack(RF_NO_READ), RF_OK);
    file.put_field(1, "D");
    EXPECT_EQ(file.save(RF_APPEND), RF_OK);
    EXPECT_EQ(file.previous(), RF_OK);
    EXPECT_EQ(name(), "C");
    EXPECT_EQ(closed_bytes(), rec('c', "A") + rec('c', "C") + rec('c', "D"));
}

TEST_F(RecordFilePack, AnOldTemporaryFileIsReplaced) {
    write_bytes(kCopyName, std::string(100, 'z'));
    open_with(rec('c', "A") + rec('d', "B"));
    EXPECT_EQ(file.pack(RF_NO_READ), RF_OK);
    EXPECT_FALSE(file_exists(kCopyName));
    EXPECT_EQ(closed_bytes(), rec('c', "A"));
}

TEST_F(RecordFilePack, NoTemporaryFileMeansNoChange) {
    std::filesystem::create_directory(kCopyName);
    const std::string bytes = rec('c', "A") + rec('d', "B");
    open_with(bytes);
    EXPECT_EQ(file.pack(RF_NO_READ), RF_ERROR);
    EXPECT_TRUE(std::filesystem::is_directory(kCopyName));
    EXPECT_EQ(file.rewind(RF_READ), RF_OK);
    EXPECT_EQ(name(), "A");
    EXPECT_EQ(closed_bytes(), bytes);
}

TEST_F(RecordFilePack, TheCopyKeepsTheDataFilesPermissions) {
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0644}}) {
        open_with(rec('c', "A") + rec('d', "B"));
        ASSERT_EQ(::chmod(kName, mode), 0);
        const mode_t mask = ::umask(022);
        EXPECT_EQ(file.pack(RF_NO_READ), RF_OK);
        ::umask(mask);
        struct stat info {};
        ASSERT_EQ(::stat(kName, &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode) << std::oct << mode;
    }
}

// The copy that replaces the data file (a pack's, a sort's) is owner-only from its creation,
// whatever the umask, and a file or symlink left under its name is removed, never written
// through: the file a symlink points to keeps its bytes and its mode.
TEST_F(RecordFilePack, TheCopyIsPrivateAndNeverFollowed) {
    const auto pack = [](RecordFile& f) { return f.pack(RF_NO_READ); };
    const auto sort = [](RecordFile& f) { return f.sort(RF_NO_READ, 1, 0, 0, RF_ASCENDING); };
    for (const bool sorting : {false, true}) {
        for (const bool as_link : {false, true}) {
            SCOPED_TRACE(testing::Message() << (sorting ? "sort" : "pack") << ", "
                                            << (as_link ? "symlink" : "stale file"));
            write_bytes("victim", "secret");
            ASSERT_EQ(::chmod("victim", 0644), 0);
            if (as_link) {
                std::filesystem::create_symlink("victim", kCopyName);
            } else {
                write_bytes(kCopyName, std::string(100, 'z'));
            }
            open_with(rec('c', "B") + rec('d', "A"));
            const mode_t mask = ::umask(0);
            EXPECT_EQ((sorting ? sort : pack)(file), RF_OK);
            ::umask(mask);
            EXPECT_EQ(layer.created_mode(), 0600u);
            EXPECT_EQ(read_bytes("victim"), "secret");
            struct stat info {};
            ASSERT_EQ(::stat("victim", &info), 0);
            EXPECT_EQ(info.st_mode & 07777, 0644u);
            EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(kCopyName)));
            EXPECT_EQ(closed_bytes(), sorting ? rec('d', "A") + rec('c', "B") : rec('c', "B"));
        }
    }
}

// A data file that is a symlink is replaced at its target, in the target's directory: the
// link stays a link, and no record of the old file stays behind.
TEST_F(RecordFilePack, ASymlinkedDataFileIsReplacedAtItsTarget) {
    for (const bool sorting : {false, true}) {
        SCOPED_TRACE(sorting ? "sort" : "pack");
        std::filesystem::remove_all("elsewhere");
        std::filesystem::create_directory("elsewhere");
        write_bytes("elsewhere/real.dat", rec('c', "B") + rec('d', "A"));
        std::filesystem::remove(kName);
        std::filesystem::create_symlink("elsewhere/real.dat", kName);
        ASSERT_EQ(file.open(kName), RF_OK);
        ASSERT_EQ(file.define_fields(RF_NO_READ, 2, 4, 2), RF_OK);
        EXPECT_EQ(sorting ? file.sort(RF_NO_READ, 1, 0, 0, RF_ASCENDING) : file.pack(RF_NO_READ),
                  RF_OK);
        const std::string expected = sorting ? rec('d', "A") + rec('c', "B") : rec('c', "B");
        file.put_field(1, "C");
        file.put_field(2, "t");
        EXPECT_EQ(file.save(RF_APPEND), RF_OK);  // the handle writes to the new file
        EXPECT_TRUE(std::filesystem::is_symlink(kName));
        EXPECT_EQ(read_bytes("elsewhere/real.dat"), expected + rec('c', "C"));
        EXPECT_FALSE(file_exists(kCopyName));
        EXPECT_FALSE(file_exists("elsewhere/orx_file.tmp"));
        file.close();
    }
}

// Each file operation of a pack is made to fail in turn. A pack that fails leaves the data
// file as it was (but for a failing sync of the directory after the rename), removes the temporary
// file and keeps the handle usable; one that succeeds leaves exactly the active records. No record
// is lost either way.
TEST_F(RecordFilePack, AFailingFileOperationLosesNoRecord) {
    const std::string before =
        rec('c', "A") + rec('d', "B") + rec('c', "C") + rec('x', "D") + rec('c', "E");
    const std::string packed = rec('c', "A") + rec('c', "C") + rec('c', "E");
    std::set<std::string> kinds_failed;
    for (int n = 1;; ++n) {
        open_with(before);
        layer.fail_at(n);
        const std::int16_t result = file.pack(RF_READ);
        const std::string failed = layer.failed();
        layer.fail_at(0);
        kinds_failed.insert(failed);
        SCOPED_TRACE(testing::Message() << "operation " << n << " (" << failed << ") failing");

        EXPECT_FALSE(file_exists(kCopyName));
        if (result == RF_OK) {
            EXPECT_EQ(read_bytes(kName), packed);
            EXPECT_EQ(file.record_count(), 3);
        } else if (failed == "sync_directory") {
            // After the rename: the packed file is in place and the handle on it, but the pack
            // is not reported done, as it may not survive a power loss.
            EXPECT_EQ(result, RF_ERROR);
            EXPECT_EQ(read_bytes(kName), packed);
            EXPECT_EQ(file.record_count(), 3);
        } else {
            EXPECT_EQ(result, RF_ERROR);
            EXPECT_FALSE(failed.empty()) << "a pack failed without a failing operation";
            EXPECT_EQ(read_bytes(kName), before);
            EXPECT_EQ(file.record_count(), 5);
            EXPECT_EQ(file.pack(RF_NO_READ), RF_OK);  // usable: packs when nothing fails
        }
        EXPECT_EQ(file.rewind(RF_READ), RF_OK);
        EXPECT_EQ(name(), "A");
        EXPECT_EQ(closed_bytes(), packed);
        if (failed.empty()) break;  // every operation of the pack has had its turn
    }
    std::set<std::string> pack_operations = replacing_copy_operations();
    pack_operations.insert("tell");  // the pack asks where its copy stands
    EXPECT_EQ(kinds_failed, pack_operations);
}

}  // namespace

// Flushing and saving: the working copy over the storage file, numbered backups, save as.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "resfile/ui_storage.h"
#include "storage_test_support.h"
#include "tests/support/power_loss_disk.h"
#include "tests/support/power_loss_file_system.h"

namespace {

// Checks when Save, SaveAs and Flush change the stored files and when they fail without doing so.
// A single byte in the object V marks the version of a file: one helper creates it, one rewrites
// it in an open storage, and one opens the saved file separately to read it back. A rewritten
// version therefore shows up there only after a save. The file set in files is shared by all
// storages of a test and also supplies the clock, the write counter and the write fault.
class SaveTest : public MemoryStorageTest {
protected:
    // MENUS.DAT with one object whose first byte tells the version of the file.
    void MakeMenus(uint8_t version) {
        UI_STORAGE storage("MENUS.DAT", STORAGE_CREATE_IF_MISSING, files);
        ASSERT_EQ(storage.storageError, 0);
        STORAGE_STREAM stream(storage, "~V", 1, STORAGE_CREATE);
        stream.Write(&version, 1);
        // Closed before the save, so the object is complete when the file is written.
        stream.CloseStream();
        ASSERT_EQ(storage.Save(0), 0);
    }
    // The version of a saved file, 0 when it is missing.
    int VersionOf(const std::string& name) {
        if (!files.Exists(name)) return 0;
        UI_STORAGE storage(name, STORAGE_READ, files);
        STORAGE_STREAM stream(storage, "~V", 1, STORAGE_READ);
        uint8_t version = 0;
        // A file that exists but has no readable V gives -1, which keeps it apart from a missing
        // file.
        return stream.Read(&version, 1) == 1 ? version : -1;
    }
    void Rewrite(UI_STORAGE& storage, uint8_t version) {
        STORAGE_STREAM stream(storage, "~V", 1, STORAGE_WRITE);
        ASSERT_EQ(stream.Write(&version, 1), 1);
    }
};

TEST_F(SaveTest, ReadOnlyStorageIsNotSaved) {
    MakeMenus(1);
    const std::vector<uint8_t> before = files.File("MENUS.DAT");
    UI_STORAGE storage("MENUS.DAT", STORAGE_READ, files);
    EXPECT_EQ(storage.Save(3), -1);
    EXPECT_EQ(storage.storageError, 13);
    storage.storageError = 0;
    EXPECT_EQ(storage.SaveAs("OTHER.DAT", 1), -1);
    EXPECT_EQ(storage.storageError, 13);
    EXPECT_EQ(files.File("MENUS.DAT"), before);
    EXPECT_EQ(files.Names(), std::vector<std::string>{"MENUS.DAT"});
}

TEST_F(SaveTest, FirstSaveRotatesTheBackupsAndLaterOnesDoNot) {
    MakeMenus(1);
    for (int k = 1; k <= 3; ++k)
        files.File("MENUS.BK" + std::to_string(k)) = files.File("MENUS.DAT");
    // Backups 1, 2, 3 of versions 11, 12, 13 and the file of version 1.
    for (uint8_t k = 1; k <= 3; ++k) {
        UI_STORAGE b("MENUS.BK" + std::to_string(k), STORAGE_WRITE, files);
        Rewrite(b, static_cast<uint8_t>(10 + k));
        ASSERT_EQ(b.Save(0), 0);
    }
    UI_STORAGE storage("MENUS.DAT", STORAGE_WRITE, files);
    Rewrite(storage, 2);
    ASSERT_EQ(storage.Save(3), 0);
    EXPECT_EQ(VersionOf("MENUS.DAT"), 2);
    // Each file moves up one number before the new one is written: the old MENUS.DAT with version
    // 1 becomes backup 1, 11 moves to backup 2 and 12 to backup 3.
    EXPECT_EQ(VersionOf("MENUS.BK1"), 1);
    EXPECT_EQ(VersionOf("MENUS.BK2"), 11);
    EXPECT_EQ(VersionOf("MENUS.BK3"), 12);  // 13 was deleted
    Rewrite(storage, 3);
    ASSERT_EQ(storage.Save(3), 0);  // no backup moves again
    EXPECT_EQ(VersionOf("MENUS.DAT"), 3);
    EXPECT_EQ(VersionOf("MENUS.BK1"), 1);
    EXPECT_EQ(VersionOf("MENUS.BK3"), 12);
}

TEST_F(SaveTest, SaveWithoutBackupsTouchesNone) {
    MakeMenus(1);
    UI_STORAGE storage("MENUS.DAT", STORAGE_WRITE, files);
    Rewrite(storage, 2);
    ASSERT_EQ(storage.Save(0), 0);
    EXPECT_EQ(VersionOf("MENUS.DAT"), 2);
    EXPECT_FALSE(files.Exists("MENUS.BK1"));
}

// The count given to Save is an upper limit. Backups that do not exist yet are passed over, so one
// save makes one backup.
TEST_F(SaveTest, FirstSaveWithNoBackupsYetMakesBackupOne) {
    MakeMenus(1);
    UI_STORAGE storage("MENUS.DAT", STORAGE_WRITE, files);
    Rewrite(storage, 2);
    ASSERT_EQ(storage.Save(2), 0);
    EXPECT_EQ(VersionOf("MENUS.BK1"), 1);
    EXPECT_FALSE(files.Exists("MENUS.BK2"));
}

TEST_F(SaveTest, SaveAsWritesTheNewNameAndLeavesTheOldFile) {
    MakeMenus(1);
    {
        UI_STORAGE other("OTHER.DAT", STORAGE_CREATE_IF_MISSING, files);
        ASSERT_EQ(other.Save(0), 0);
    }
    UI_STORAGE storage("MENUS.DAT", STORAGE_WRITE, files);
    Rewrite(storage, 2);
    // The name is turned to upper case and cut at the ~, which leaves OTHER.DAT. Later saves go to
    // this file, and the rotation done here counts as the first save's.
    ASSERT_EQ(storage.SaveAs("other.dat~IGNORED", 1), 0);
    EXPECT_EQ(storage.fileName, "OTHER.DAT");
    EXPECT_EQ(VersionOf("OTHER.DAT"), 2);
    EXPECT_EQ(VersionOf("OTHER.BK1"), -1);  // the former OTHER.DAT, which had no object
    EXPECT_EQ(VersionOf("MENUS.DAT"), 1);
    Rewrite(storage, 3);
    ASSERT_EQ(storage.Save(1), 0);  // no rotation after the first save
    EXPECT_EQ(VersionOf("OTHER.DAT"), 3);
    EXPECT_EQ(VersionOf("OTHER.BK1"), -1);
}

TEST_F(SaveTest, FailedSaveKeepsTheBackupPending) {
    MakeMenus(1);
    UI_STORAGE storage("MENUS.DAT", STORAGE_WRITE, files);
    Rewrite(storage, 2);
    // Writes out the changed block beforehand, so the flush inside Save needs just two writes and
    // the third, the first of the copy, meets the fault. The backup must then still be due for a
    // later save.
    ASSERT_EQ(storage.Flush(), 0);
    files.writesUntilFault = 2;  // the header and inode of the flush pass, the copy fails
    EXPECT_EQ(storage.Save(1), -1);
    EXPECT_EQ(storage.backupPending, 1);
}

TEST_F(SaveTest, ModificationTimeIsStampedAtSave) {
    files.now = 100;
    MakeMenus(1);
    files.now = 200;
    UI_STORAGE storage("MENUS.DAT", STORAGE_WRITE, files);
    Rewrite(storage, 2);
    // The change is noted but not yet dated: the stamp is 300, the time of the save, not 200, when
    // the byte was written.
    EXPECT_EQ(storage.timePending, 1);
    files.now = 300;
    ASSERT_EQ(storage.Save(0), 0);
    EXPECT_EQ(storage.header->modifyTime, 300);
    EXPECT_EQ(storage.header->createTime, 100);
}

TEST_F(SaveTest, FlushWithNothingChangedWritesHeaderAndOpenInodes) {
    MakeMenus(1);
    UI_STORAGE storage("MENUS.DAT", STORAGE_WRITE, files);
    int writes = files.writes;
    EXPECT_EQ(storage.Flush(), 0);
    EXPECT_EQ(files.writes, writes + 2);  // the header and the root's inode
}

// Save refuses a read-only storage with 13 before writing, whereas Flush goes as far as the header
// write and passes on its error.
TEST_F(SaveTest, FlushOfAReadOnlyStorageFailsAndWritesNothing) {
    MakeMenus(1);
    UI_STORAGE storage("MENUS.DAT", STORAGE_READ, files);
    EXPECT_EQ(storage.Flush(), -1);
    EXPECT_EQ(storage.storageError, 9);  // EBADF from the refused header write
}

TEST_F(SaveTest, StatsAndVersion) {
    MakeMenus(1);
    UI_STORAGE storage("MENUS.DAT", STORAGE_READ, files);
    const STORAGE_STATS* stats = storage.StorageStats();
    // The storage reports on itself in the same structure that streams use, with the open counter
    // in reserved1.
    EXPECT_EQ(stats->size, static_cast<int32_t>(files.File("MENUS.DAT").size()));
    EXPECT_EQ(stats->reserved1, storage.header->openCounter);
    EXPECT_EQ(stats->linkCount, 1);
    EXPECT_EQ(stats->reserved2, 0);
    EXPECT_EQ(stats->inodeNumber, 0u);
    EXPECT_EQ(storage.Version(), 301);
}

// A save cut at each of its writes, syncs and renames in turn: the storage file is the old
// one or the new one, never a mix, -1 unless it is the new one, and nothing is left beside it
// but the working copy. The backups rotate only with a copy on its way into place.
TEST_F(SaveTest, ASaveCutAnywhereLeavesTheOldFileOrTheNew) {
    MakeMenus(1);
    const std::vector<uint8_t> old = files.File("MENUS.DAT");
    struct Cut {
        const char* what;
        int MemoryFileSystem::*countdown;
    };
    const Cut cuts[] = {{"write", &MemoryFileSystem::writesUntilFault},
                        {"sync", &MemoryFileSystem::syncsUntilFault},
                        {"rename", &MemoryFileSystem::renamesUntilFault}};
    for (const Cut& cut : cuts) {
        for (int at = 0;; ++at) {
            SCOPED_TRACE(testing::Message() << cut.what << " " << at << " fails");
            files.File("MENUS.DAT") = old;
            for (const std::string& name : files.Names()) {
                if (name != "MENUS.DAT") files.Remove(name);
            }
            UI_STORAGE storage("MENUS.DAT", STORAGE_WRITE, files);
            ASSERT_EQ(storage.storageError, 0);
            Rewrite(storage, 2);
            ASSERT_EQ(storage.Flush(), 0);
            files.*cut.countdown = at;
            const int syncs = files.syncs, directorySyncs = files.directorySyncs;
            const int saved = storage.Save(1);
            const bool cutOff = files.*cut.countdown == -1;
            files.writesUntilFault = files.syncsUntilFault = files.renamesUntilFault = -1;
            const int version = VersionOf("MENUS.DAT");
            if (saved == 0) {
                EXPECT_EQ(version, 2);
                // A backup that could not be made does not stop the save.
                if (files.Exists("MENUS.BK1") || !cutOff) {
                    EXPECT_EQ(VersionOf("MENUS.BK1"), 1);
                }
            } else {
                ASSERT_TRUE(files.Exists("MENUS.DAT"));
                EXPECT_TRUE(version == 2 || files.File("MENUS.DAT") == old) << version;
            }
            std::vector<std::string> names = files.Names();
            std::erase_if(names, [&](const std::string& name) {
                return name == "MENUS.DAT" || name == "MENUS.BK1" || name == storage.tempName;
            });
            EXPECT_EQ(names, std::vector<std::string>{});
            if (!cutOff) {
                EXPECT_EQ(saved, 0);
                // Reported saved once the new file and its directory entry are on the device.
                EXPECT_EQ(files.syncs, syncs + 1);
                EXPECT_EQ(files.directorySyncs, directorySyncs + 1);
                break;
            }
        }
    }
}

// A save on a disk that keeps only what was synced: the power cut behind each write point from
// the storage's opening on, the disk back in each way a real one comes back. The storage file
// is then the old one or the new one, byte for byte, never a mix and never gone; and the new
// one whenever Save had returned 0.
TEST(SaveOnPowerLoss, TheStorageFileIsTheOldOrTheNewWhereverThePowerGoes) {
    support::PowerLossDisk before;
    {
        support::PowerLossFileSystem files(before);
        UI_STORAGE storage("MENUS.DAT", STORAGE_CREATE_IF_MISSING, files);
        ASSERT_EQ(storage.storageError, 0);
        STORAGE_STREAM stream(storage, "~V", 1, STORAGE_CREATE);
        const uint8_t version = 1;
        ASSERT_EQ(stream.Write(&version, 1), 1);
        stream.CloseStream();
        ASSERT_EQ(storage.Save(0), 0);
    }
    const std::optional<std::string> old = before.contents("MENUS.DAT");
    ASSERT_TRUE(old);
    // Opens MENUS.DAT on `disk`, writes version 2 and saves, the power cut behind `cut` points
    // (-1: never); Save's result.
    const auto save = [](support::PowerLossDisk& disk, long cut) {
        disk.cut_after(cut);
        support::PowerLossFileSystem files(disk);
        UI_STORAGE storage("MENUS.DAT", STORAGE_WRITE, files);
        {
            STORAGE_STREAM stream(storage, "~V", 1, STORAGE_WRITE);
            const uint8_t version = 2;
            stream.Write(&version, 1);
        }
        return storage.Save(0);
    };
    support::PowerLossDisk uncut = before;
    ASSERT_EQ(save(uncut, -1), 0);
    const std::optional<std::string> fresh = uncut.contents("MENUS.DAT");
    ASSERT_TRUE(fresh);
    ASSERT_NE(*fresh, *old);
    for (long cut = 0;; ++cut) {
        support::PowerLossDisk disk = before;
        const int saved = save(disk, cut);
        const bool wasCut = disk.power_off();
        for (const support::PowerLossDisk::Restart how : support::PowerLossDisk::kRestarts) {
            SCOPED_TRACE(testing::Message() << "power cut behind point " << cut << ", restart "
                                            << static_cast<int>(how));
            support::PowerLossDisk after = disk;
            after.restart(how);
            const std::optional<std::string> now = after.contents("MENUS.DAT");
            ASSERT_TRUE(now);
            EXPECT_TRUE(*now == *old || *now == *fresh);
            if (saved == 0) {
                EXPECT_EQ(*now, *fresh);
            }
        }
        if (!wasCut) break;
    }
}

}  // namespace

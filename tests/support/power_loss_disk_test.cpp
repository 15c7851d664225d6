// The power-loss disk keeps across a cut exactly what each way of restarting promises: the
// synced bytes and names, half of a last unsynced write, or the names as they stood. Its two
// adapters hand the engines' syncs to it.
#include "tests/support/power_loss_disk.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "resfile/file_system.h"
#include "tests/support/power_loss_file_layer.h"
#include "tests/support/power_loss_file_system.h"

namespace {

using support::PowerLossDisk;
using Restart = PowerLossDisk::Restart;

// Each case runs the same script on a disk of its own, so no cut carries over into the next. The
// script leaves writes, a create and a rename unsynced, and these are what the three restarts
// treat differently.
TEST(PowerLossDisk, KeepsWhatEachRestartPromises) {
    struct Case {
        const char* what;
        Restart how;
        std::optional<std::string> data;   // "d/data" afterwards
        std::optional<std::string> fresh;  // "d/fresh", created and written, never synced
        std::optional<std::string> moved;  // "d/moved", renamed from "d/old", no directory sync
    };
    // An absent optional means the name is gone; an empty string means the file is there without
    // bytes. For the torn restart, half of the 8 bytes of "moreless" is "more", so "d/data" holds
    // 6 + 4 = 10 bytes.
    const Case cases[] = {
        {"synced only", Restart::synced_only, "synced", std::nullopt, std::nullopt},
        {"torn", Restart::torn_last_write, "synced" + std::string("more"), std::nullopt,
         std::nullopt},
        {"names kept", Restart::names_kept, "synced", "", "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PowerLossDisk disk;
        // Files made with put count as on the disk already: "d/old" must outlive a synced_only
        // restart although no directory sync follows.
        disk.put("d/data", "");
        disk.put("d/old", "old");
        const PowerLossDisk::FileId data = disk.find("d/data");
        ASSERT_EQ(disk.write(data, 0, "synced", 6), 6);
        ASSERT_EQ(disk.sync(data), 0);
        ASSERT_EQ(disk.write(data, 6, "moreless", 8), 8);  // half of it may survive
        const PowerLossDisk::FileId fresh = disk.create("d/fresh");
        ASSERT_EQ(disk.write(fresh, 0, "x", 1), 1);
        ASSERT_EQ(disk.rename("d/old", "d/moved"), 0);
        disk.restart(c.how);
        EXPECT_EQ(disk.contents("d/data"), c.data);
        EXPECT_EQ(disk.contents("d/fresh").has_value(), c.fresh.has_value());
        if (c.how == Restart::names_kept) {
            EXPECT_EQ(disk.contents("d/fresh"), "");  // its name got out, its bytes did not
        }
        EXPECT_EQ(disk.contents("d/moved"), c.moved);
        // A rename is lost or kept as a whole: the file must be under exactly one of its two
        // names.
        EXPECT_EQ(disk.contents("d/old").has_value(), !c.moved.has_value());
    }
}

TEST(PowerLossDisk, ADirectorySyncKeepsItsOwnNamesOnly) {
    PowerLossDisk disk;
    ASSERT_NE(disk.create("a/one"), PowerLossDisk::kNoFile);
    ASSERT_NE(disk.create("b/two"), PowerLossDisk::kNoFile);
    // No file "a/anything" exists; the argument only says which directory is meant, here "a". So
    // "a/one" stays, empty because nothing was written to it, while "b/two" goes.
    ASSERT_EQ(disk.sync_directory("a/anything"), 0);
    disk.restart(Restart::synced_only);
    EXPECT_EQ(disk.contents("a/one"), "");
    EXPECT_FALSE(disk.contents("b/two").has_value());
}

TEST(PowerLossDisk, NothingReachesTheDiskAfterTheCut) {
    PowerLossDisk disk;
    disk.put("f", "abc");
    const PowerLossDisk::FileId f = disk.find("f");
    // One more operation is let through. The write of "X" uses it up and still reports its byte,
    // and from then on the calls below fail until the restart.
    disk.cut_after(1);
    EXPECT_EQ(disk.write(f, 0, "X", 1), 1);
    EXPECT_TRUE(disk.power_off());
    EXPECT_EQ(disk.sync(f), -1);
    EXPECT_EQ(disk.write(f, 1, "Y", 1), -1);
    EXPECT_EQ(disk.rename("f", "g"), -1);
    char byte = 0;
    EXPECT_EQ(disk.read(f, 0, &byte, 1), -1);
    disk.restart(Restart::torn_last_write);  // half of one byte is nothing
    EXPECT_EQ(disk.contents("f"), "abc");
    EXPECT_FALSE(disk.power_off());
}

TEST(PowerLossFileLayer, AStreamsBytesSurviveOnlyOnceSynced) {
    for (const bool synced : {false, true}) {
        SCOPED_TRACE(synced ? "synced" : "flushed only");
        PowerLossDisk disk;
        {
            // The layer lives in an inner scope so that its streams are gone before the disk
            // restarts.
            support::PowerLossFileLayer layer(disk);
            std::FILE* stream = layer.open("f", FileAccess::update, false);
            ASSERT_NE(stream, nullptr);
            // The name is synced in both runs, so the flushed-only run finds an empty file instead
            // of none and the runs differ in the bytes alone.
            ASSERT_EQ(layer.sync_directory("f"), 0);
            ASSERT_EQ(layer.write("record", 6, stream), 6u);
            // Both calls empty the stream's buffer into the disk, which is why the size is 6
            // either way before the cut.
            ASSERT_EQ(synced ? layer.sync(stream) : layer.flush(stream), 0);
            EXPECT_EQ(layer.size(stream), 6);
            EXPECT_TRUE(layer.same_file(stream, "f"));
            layer.close(stream);
        }
        disk.restart(Restart::synced_only);
        EXPECT_EQ(disk.contents("f"), synced ? "record" : "");
    }
}

TEST(PowerLossFileLayer, ALockIsOneStreamsAtATime) {
    PowerLossDisk disk;
    support::PowerLossFileLayer layer(disk);
    // Two streams on one name share one file of the disk, so they compete for the same lock.
    std::FILE* one = layer.open("f", FileAccess::update, false);
    std::FILE* two = layer.open("f", FileAccess::update, false);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(layer.lock(one), 0);
    EXPECT_EQ(layer.lock(two), -1);
    layer.unlock(one);
    EXPECT_EQ(layer.lock(two), 0);
}

TEST(PowerLossFileSystem, SavesSurviveOnlyOnceSynced) {
    for (const bool synced : {false, true}) {
        SCOPED_TRACE(synced ? "synced" : "written only");
        PowerLossDisk disk;
        {
            support::PowerLossFileSystem files(disk);
            int handle = 0;
            ASSERT_EQ(files.Open("dir\\work.tmp", FileMode::kCreateNew, handle), 0);
            size_t moved = 0;
            ASSERT_EQ(files.Write(handle, "object", 6, moved), 0);
            if (synced) {
                ASSERT_EQ(files.Sync(handle), 0);
            }
            ASSERT_EQ(files.Close(handle), 0);
            // The target is spelled in mixed case, and the sync and the status check below spell
            // it in two other ways; all must lead to the same file.
            ASSERT_EQ(files.Rename("dir\\work.tmp", "DIR\\Res.Dat"), 0);
            if (synced) {
                // This has to follow the rename, since it is the new name that must survive.
                ASSERT_EQ(files.SyncDirectory("dir\\res.dat"), 0);
            }
            EXPECT_EQ(files.Status("dir\\RES.DAT"), 0);
        }
        disk.restart(Restart::synced_only);
        // The disk is asked directly here, without the adapter's translation, so the name is
        // written in the disk's own form.
        EXPECT_EQ(disk.contents("DIR/RES.DAT"),
                  synced ? std::optional<std::string>("object") : std::nullopt);
    }
}

}  // namespace

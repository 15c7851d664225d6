// Opening: one step that creates a missing file and never empties one, even with programs
// racing to create it; a failing step leaves the file whole and the handle closed; anything
// but a regular file refused at once; a symlink someone else planted in a shared directory
// only read; descriptors closed on exec; a killed pack's copy removed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "store/record_file.h"
#include "store_test_support.h"
#include "tests/support/power_loss_disk.h"
#include "tests/support/power_loss_file_layer.h"

namespace {

namespace fs = std::filesystem;

std::string rec(char status, std::string_view name) { return small_record(status, name); }

class RecordFileOpening : public SmallRecordFileTest {};

// Every operation a handle refuses while closed, each with its result.
void expect_closed_and_refusing(RecordFile& file) {
    EXPECT_EQ(file.next(), RF_ERROR);
    EXPECT_EQ(file.rewind(RF_READ), RF_ERROR);
    EXPECT_EQ(file.save(RF_APPEND), RF_ERROR);
    EXPECT_EQ(file.save(RF_REWRITE), RF_ERROR);
    EXPECT_EQ(file.mark_deleted(), RF_ERROR);
    EXPECT_EQ(file.pack(RF_NO_READ), RF_ERROR);
    EXPECT_EQ(file.sort(RF_NO_READ, 1, 0, 0, RF_ASCENDING), RF_ERROR);
    EXPECT_EQ(file.lock(), RF_ERROR);
    EXPECT_EQ(file.at_end(), 1);
    EXPECT_FALSE(file.read_only());
}

// Eight programs append at once to a file none of them finds: every append reported done is
// in the file, none over another's.
TEST(RecordFileOpen, ProgramsCreatingTheFileAtOnceLoseNoAppend) {
    ScratchCurrentDirectory dir;
    constexpr int kPrograms = 8;
    constexpr int kTrials = 60;
    constexpr char kName[] = "racing.dat";
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(testing::Message() << "trial " << trial);
        fs::remove(kName);
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> children;
        for (int k = 0; k < kPrograms; ++k) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(start[1]);
                char go = 0;
                if (::read(start[0], &go, 1) != 0) _exit(3);  // all start when the pipe closes
                RecordFile file;
                if (file.open(kName) != RF_OK || file.define_fields(RF_NO_READ, 2, 4, 2) != 0) {
                    _exit(1);
                }
                const std::string name = "P" + std::to_string(k);
                file.put_field(1, name.c_str());
                file.put_field(2, "t");
                const bool saved = file.save(RF_APPEND) == RF_OK;
                file.close();
                _exit(saved ? 0 : 2);
            }
            children.push_back(child);
        }
        ::close(start[0]);
        ::close(start[1]);
        std::set<std::string> saved;
        for (int k = 0; k < kPrograms; ++k) {
            int status = 0;
            ASSERT_EQ(::waitpid(children[static_cast<std::size_t>(k)], &status, 0),
                      children[static_cast<std::size_t>(k)]);
            ASSERT_TRUE(WIFEXITED(status));
            if (WEXITSTATUS(status) == 0) saved.insert(rec('c', "P" + std::to_string(k)));
        }
        EXPECT_EQ(saved.size(), static_cast<std::size_t>(kPrograms)) << "an append was refused";
        const std::string bytes = read_bytes(kName);
        std::set<std::string> in_file;
        for (std::size_t at = 0; at + 7 <= bytes.size(); at += 7)
            in_file.insert(bytes.substr(at, 7));
        EXPECT_EQ(bytes.size(), saved.size() * 7);
        for (const std::string& record : saved) {
            EXPECT_EQ(in_file.count(record), 1u) << testing::PrintToString(record) << " lost";
        }
    }
}

// Each step of an open made to fail in turn, on a file of records: the file keeps every byte,
// and a handle that did not open is closed and refuses everything; opened again, it works.
TEST_F(RecordFileOpening, AFailingOpenNeverEmptiesTheFile) {
    std::string bytes;
    for (int k = 0; k < 200; ++k) bytes += rec('c', std::to_string(k % 10));
    write_bytes(kName, bytes);
    std::set<std::string> kinds_failed;
    for (int n = 1;; ++n) {
        layer.fail_at(n);
        const std::int16_t opened = file.open(kName);
        const std::string failed = layer.failed();
        layer.fail_at(0);
        kinds_failed.insert(failed);
        SCOPED_TRACE(testing::Message() << "operation " << n << " (" << failed << ") failing");
        EXPECT_EQ(read_bytes(kName), bytes);
        ASSERT_EQ(file.define_fields(RF_NO_READ, 2, 4, 2), RF_OK);
        if (opened != RF_OK) {
            expect_closed_and_refusing(file);
            EXPECT_EQ(read_bytes(kName), bytes);
            ASSERT_EQ(file.open(kName), RF_OK);
        }
        EXPECT_EQ(file.record_count(), 200);
        EXPECT_EQ(file.pack(RF_NO_READ), RF_OK);
        EXPECT_EQ(file.close(), RF_OK);
        EXPECT_EQ(read_bytes(kName), bytes);
        if (failed.empty()) break;
    }
    EXPECT_TRUE(kinds_failed.count("open") == 1 && kinds_failed.count("size") == 1);
}

// A FIFO, a directory, a device: refused at once (a FIFO's open would wait for a writer), and
// the handle left closed. A FIFO that may only be read is refused the same way.
TEST_F(RecordFileOpening, AnythingButARegularFileIsRefusedAtOnce) {
    struct Case {
        const char* what;
        void (*make)();
    };
    const Case cases[] = {
        {"FIFO", [] { ASSERT_EQ(::mkfifo(kName, 0600), 0); }},
        {"read-only FIFO", [] { ASSERT_EQ(::mkfifo(kName, 0400), 0); }},
        {"directory", [] { fs::create_directory(kName); }},
        {"symlink to a device", [] { fs::create_symlink("/dev/null", kName); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(kName);
        c.make();
        if (std::string_view(c.what) == "read-only FIFO") layer.refuse_update(true);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(file.open(kName), RF_ERROR);
        layer.refuse_update(false);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        ASSERT_EQ(file.define_fields(RF_NO_READ, 2, 4, 2), RF_OK);
        expect_closed_and_refusing(file);
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(kName)));
    }
    fs::remove_all(kName);
}

// A symlink is followed for writing when it belongs to the user or to the directory's owner,
// or when no one else can write the directory; else the file it leads to is only read, and
// no write reaches it.
TEST(RecordFileOpen, ASymlinkPlantedBySomeoneElseIsOnlyRead) {
    constexpr uid_t kOther = 65534;  // nobody
    struct Case {
        const char* what;
        mode_t directory_mode;
        bool link_foreign;
        bool directory_foreign;
        bool writable;
    };
    const Case cases[] = {
        {"own link, private directory", 0700, false, false, true},
        {"own link, shared sticky directory", 01777, false, false, true},
        {"foreign link, private directory", 0700, true, false, true},
        {"foreign link, shared sticky directory", 01777, true, false, false},
        {"foreign link, shared directory", 0777, true, false, false},
        {"foreign link, group-writable directory", 0770, true, false, false},
        {"link of the directory's owner, shared", 01777, true, true, true},
    };
    const bool root = ::geteuid() == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.link_foreign && !root) continue;  // only root can give a link another owner
        ScratchCurrentDirectory dir;
        const std::string victim = rec('c', "V");
        write_bytes("victim.dat", victim);
        fs::create_directory("shared");
        fs::create_symlink("../victim.dat", "shared/records.dat");
        if (c.link_foreign) {
            ASSERT_EQ(::lchown("shared/records.dat", kOther, kOther), 0);
        }
        if (c.directory_foreign) {
            ASSERT_EQ(::chown("shared", kOther, kOther), 0);
        }
        ASSERT_EQ(::chmod("shared", c.directory_mode), 0);
        RecordFile file;
        ASSERT_EQ(file.open("shared/records.dat"), RF_OK);
        ASSERT_EQ(file.define_fields(RF_NO_READ, 2, 4, 2), RF_OK);
        EXPECT_EQ(file.read_only(), !c.writable);
        ASSERT_EQ(file.next(), RF_OK);  // read either way
        file.put_field(1, "W");
        file.put_field(2, "t");
        EXPECT_EQ(file.save(RF_APPEND), c.writable ? RF_OK : RF_ERROR);
        EXPECT_EQ(file.write_refusal(), c.writable ? WR_NONE : WR_READ_ONLY);
        file.close();
        EXPECT_EQ(read_bytes("victim.dat"), c.writable ? victim + rec('c', "W") : victim);
        ::chmod("shared", 0700);
    }
}

// No descriptor of the engine outlives an exec into a program it starts.
TEST_F(RecordFileOpening, DescriptorsAreClosedOnExec) {
    open_with(rec('c', "A") + rec('d', "B"));
    const auto descriptors_of = [](const char* name) {
        std::vector<int> found;
        const fs::path target = fs::canonical(name);
        for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            if (fs::read_symlink(entry.path(), error) == target) {
                found.push_back(std::stoi(entry.path().filename().string()));
            }
        }
        return found;
    };
    const auto all_close_on_exec = [&](const char* name) {
        const std::vector<int> found = descriptors_of(name);
        EXPECT_FALSE(found.empty());
        for (const int fd : found) EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << fd;
    };
    all_close_on_exec(kName);
    ASSERT_EQ(file.pack(RF_NO_READ), RF_OK);  // the copy's descriptor is the handle's now
    all_close_on_exec(kName);
}

// A copy left by a killed pack or sort (a whole copy, passwords and all) goes at the next open,
// under the file's lock; while another handle holds the lock it may be that handle's own.
TEST_F(RecordFileOpening, AKilledPacksCopyIsRemovedAtTheNextOpen) {
    const std::string bytes = rec('c', "A");
    write_bytes(kName, bytes);
    write_bytes(kCopyName, "passwords");
    RecordFile holder;
    ASSERT_EQ(holder.open(kName), RF_OK);  // removes it at once
    EXPECT_FALSE(file_exists(kCopyName));
    ASSERT_EQ(holder.define_fields(RF_NO_READ, 2, 4, 2), RF_OK);
    ASSERT_EQ(holder.lock(), RF_OK);
    write_bytes(kCopyName, "in the making");
    EXPECT_EQ(file.open(kName), RF_OK);
    EXPECT_TRUE(file_exists(kCopyName));  // the holder may be writing it
    holder.unlock();
    holder.close();
    file.close();
    EXPECT_EQ(file.open(kName), RF_OK);
    EXPECT_FALSE(file_exists(kCopyName));
    EXPECT_EQ(read_bytes(kName), bytes);
}

// Each record reaches the file in one write, however large, so that a kill or a power cut
// never leaves a record written in part over an old one.
TEST(RecordFileOpen, EachRecordIsOneWrite) {
    for (const long width : {6L, 4095L, 4096L, 65535L}) {
        SCOPED_TRACE(testing::Message() << "record of " << width << " bytes");
        support::PowerLossDisk disk;
        disk.put("big.dat", std::string(static_cast<std::size_t>(width) + 1, 'c'));
        support::PowerLossFileLayer layer(disk);
        RecordFile file(layer);
        ASSERT_EQ(file.open("big.dat"), RF_OK);
        ASSERT_EQ(file.define_fields(RF_READ, 1, width), RF_OK);
        file.clear_record();
        file.put_field(1, "x");
        const long before_append = disk.points();
        ASSERT_EQ(file.save(RF_APPEND), RF_OK);
        EXPECT_EQ(disk.points() - before_append, 2);  // one write, one sync
        const long before_rewrite = disk.points();
        ASSERT_EQ(file.save(RF_REWRITE), RF_OK);
        EXPECT_EQ(disk.points() - before_rewrite, 2);
        file.close();
    }
}

}  // namespace

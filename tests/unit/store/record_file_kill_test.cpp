// A child process sorts and packs one file over and over and is killed (SIGKILL) at a random
// moment: the file then holds every record exactly once, in the old order or a new one. One
// that rewrites records in place, killed so, leaves each record old or new, as the next open
// meets it, and no redo note.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "store/record_file.h"
#include "store_test_support.h"

namespace {

// Both tests write a file of fixed-size records into a scratch current directory, then repeatedly
// fork a child that works on it without end, kill it after a short delay, reap it and inspect the
// bytes left. The child never returns into the test: it leaves by the signal, or by _exit when a
// RecordFile call fails, and the wait status tells the two apart. The file is not rebuilt between
// kills, so each child starts from what the last one left.
constexpr char kName[] = "records.dat";
// One status byte and fields of 4 and 2 bytes: 1 + 4 + 2 = 7.
constexpr std::size_t kSpan = 7;

// Uses _exit so that a failing child skips the exit handlers and stream buffers it inherited from
// the test process.
[[noreturn]] void sort_and_pack_for_ever() {
    RecordFile file;
    if (file.open(kName) != RF_OK || file.define_fields(RF_NO_READ, 2, 4, 2) != RF_OK) _exit(1);
    for (int round = 0;; ++round) {
        // Round 0 sorts by field 1 ascending, round 1 by field 2 ascending, round 2 packs, round 3
        // sorts by field 2 descending. The changing order gives the sorts records to move.
        const std::int16_t done = round % 3 == 2
                                      ? file.pack(RF_NO_READ)
                                      : file.sort(RF_NO_READ, round % 2 == 0 ? 1 : 2, 0, 0,
                                                  round % 4 < 2 ? RF_ASCENDING : RF_DESCENDING);
        if (done != RF_OK) _exit(2);
    }
}

// Rewrites the name of each record in turn, "New" and "Old" by rounds.
[[noreturn]] void rewrite_for_ever() {
    RecordFile file;
    if (file.open(kName) != RF_OK || file.define_fields(RF_NO_READ, 2, 4, 2) != RF_OK) _exit(1);
    const std::int32_t count = file.record_count();
    for (std::int32_t round = 0;; ++round) {
        // Skipping n from the start loads the nth record. With 50 records, round 0 loads the
        // first, round 49 the last and round 50 the first again, now for "Old". An empty file
        // would divide by zero here.
        if (file.rewind(RF_NO_READ) != RF_OK || file.skip(RF_READ, round % count + 1) != RF_OK) {
            _exit(2);
        }
        file.put_field(1, (round / count) % 2 == 0 ? "New" : "Old");
        if (file.save(RF_REWRITE) != RF_OK) _exit(3);
    }
}

std::vector<std::string> records_of(const std::string& bytes) {
    std::vector<std::string> records;
    for (std::size_t at = 0; at + kSpan <= bytes.size(); at += kSpan) {
        records.push_back(bytes.substr(at, kSpan));
    }
    // Sorting drops the file order but keeps duplicates, so equal lists mean the same records,
    // each as often as before.
    std::sort(records.begin(), records.end());
    return records;
}

TEST(RecordFileKilled, NoRecordIsLostOrDoubled) {
    ScratchCurrentDirectory dir;
    std::mt19937 random(1913);
    std::string bytes;
    const std::string letters = "ABCDEFGH";
    for (int k = 0; k < 3000; ++k) {
        std::string name(1 + random() % 4, 'A');
        for (char& c : name) c = letters[random() % letters.size()];
        // The remainder keeps the tag within its 2 bytes. All records are active, so a pack has
        // none to drop.
        bytes += small_record(RECORD_ACTIVE, name, std::to_string(k % 100));
    }
    const std::vector<std::string> all = records_of(bytes);
    write_bytes(kName, bytes);
    for (int kill = 0; kill < 60; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) sort_and_pack_for_ever();
        std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 20000));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Signalling a child that has exited but is not yet reaped still succeeds, so only this
        // status reveals a failed operation.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        const std::string after = read_bytes(kName);
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        ASSERT_EQ(after.size(), bytes.size());
        ASSERT_EQ(records_of(after), all);
    }
}

TEST(RecordFileKilled, ARewriteLeavesEachRecordOldOrNew) {
    ScratchCurrentDirectory dir;
    std::mt19937 random(1914);
    constexpr int kRecords = 50;
    std::string bytes;
    for (int k = 0; k < kRecords; ++k) {
        bytes += small_record(RECORD_ACTIVE, "Old", std::to_string(k));
    }
    write_bytes(kName, bytes);
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) rewrite_for_ever();
        std::this_thread::sleep_for(std::chrono::microseconds(500 + random() % 20000));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        RecordFile file;
        // Opening must come before the bytes are read, since it settles a rewrite that was cut
        // short.
        ASSERT_EQ(file.open(kName), RF_OK);
        file.close();
        EXPECT_FALSE(file_exists("records.dat.redo"));
        const std::string after = read_bytes(kName);
        ASSERT_EQ(after.size(), bytes.size());
        for (int k = 0; k < kRecords; ++k) {
            // Rewriting in place keeps positions, so record k is checked at its own offset, such
            // as 21 for k = 3.
            const std::string record = after.substr(k * kSpan, kSpan);
            const std::string tag = std::to_string(k);
            EXPECT_TRUE(record == small_record(RECORD_ACTIVE, "Old", tag) ||
                        record == small_record(RECORD_ACTIVE, "New", tag))
                << testing::PrintToString(record);
        }
    }
}

}  // namespace

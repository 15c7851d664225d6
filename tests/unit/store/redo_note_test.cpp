// The redo note of an in-place rewrite: what the next open does with a note it finds beside
// the data file, and what a rewrite leaves when each of its file operations fails in turn.
#include "store/redo_note.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/record_file.h"
#include "store_test_support.h"
#include "tests/support/ordinary_user.h"

namespace {

namespace fs = std::filesystem;

constexpr char kNoteName[] = "records.dat.redo";

std::string rec(char status, std::string_view name, std::string_view tag = "t") {
    return small_record(status, name, tag);
}

// Three records; the note rewrites the fields of the second (bytes 8 to 13) from B/t to X/u.
const std::string kBefore = rec('c', "A") + rec('c', "B") + rec('c', "C");
const std::string kAfter = rec('c', "A") + rec('c', "X", "u") + rec('c', "C");

RedoNote note_for(std::size_t file_size = 21) {
    RedoNote note;
    note.offset = 8;
    note.file_size = file_size;
    note.old_bytes = rec('c', "B").substr(1);
    note.new_bytes = rec('c', "X", "u").substr(1);
    return note;
}

std::string note_bytes(std::size_t file_size = 21) { return encode_redo_note(note_for(file_size)); }

class RedoNoteTest : public SmallRecordFileTest {
protected:
    struct Rewrite {
        std::int16_t result;
        std::string failed;  // the file operation made to fail, empty when none was
    };
    // Rewrites the loaded second record's fields from B/t to X/u, file operation `n` of the
    // save made to fail.
    Rewrite rewrite_failing_at(int n) {
        file.put_field(1, "X");
        file.put_field(2, "u");
        layer.fail_at(n);
        const std::int16_t result = file.save(RF_REWRITE);
        const std::string failed = layer.failed();
        layer.fail_at(0);
        return {result, failed};
    }
};

// Each note an open may find, and what it leaves of the data file and of the note.
TEST_F(RedoNoteTest, TheOpenFinishesANoteThatFitsAndDropsTheRest) {
    struct Case {
        const char* what;
        std::string file;                // the data file's bytes
        std::function<void()> put_note;  // what stands under the note's name
        std::string after;               // the data file after the open
        bool note_stays = false;         // the name still holds something
        bool read_only = false;          // the file may only be read
    };
    const auto note = [](std::string bytes) { return [bytes] { write_bytes(kNoteName, bytes); }; };
    std::string flipped = note_bytes();
    flipped[40] ^= 1;  // one byte of the old bytes: the checksum no longer holds
    // A cut in the middle of the write: the first half of the fields is new, the rest old.
    const std::string half = rec('c', "A") + "c" + rec('c', "X", "u").substr(1, 3) +
                             rec('c', "B").substr(4) + rec('c', "C");
    std::vector<Case> cases = {
        {"fits: the write never began", kBefore, note(note_bytes()), kAfter},
        {"fits: the write was cut half way", half, note(note_bytes()), kAfter},
        {"fits, done already", kAfter, note(note_bytes()), kAfter},
        {"torn: the note cut short", kBefore, note(note_bytes().substr(0, 45)), kBefore},
        {"torn: a byte of the note changed", kBefore, note(flipped), kBefore},
        {"written for a file of another size", kBefore, note(note_bytes(28)), kBefore},
        {"the file grew by an append since", kBefore + rec('c', "D"), note(note_bytes()),
         kBefore + rec('c', "D")},
        // The status byte lies outside the note's bytes: a mark made meanwhile stays.
        {"a later mark of the record", rec('c', "A") + rec('d', "B") + rec('c', "C"),
         note(note_bytes()), rec('c', "A") + rec('d', "X", "u") + rec('c', "C")},
        {"the bytes there are neither old nor new", rec('c', "A") + rec('c', "Q") + rec('c', "C"),
         note(note_bytes()), rec('c', "A") + rec('c', "Q") + rec('c', "C")},
        {"a note of the whole write as a symlink", kBefore,
         [] {
             write_bytes("elsewhere.redo", note_bytes());
             fs::create_symlink("elsewhere.redo", kNoteName);
         },
         kBefore},
        {"a FIFO", kBefore, [] { ASSERT_EQ(::mkfifo(kNoteName, 0600), 0); }, kBefore},
        {"a directory", kBefore, [] { fs::create_directory(kNoteName); }, kBefore, true},
        {"a note beside a file that may only be read", kBefore, note(note_bytes()), kBefore, true,
         true},
    };
    if (::geteuid() == 0) {
        // Only root can give a file away: a note another user planted is never followed.
        cases.push_back({"a note that belongs to another user", kBefore,
                         [] {
                             write_bytes(kNoteName, note_bytes());
                             ASSERT_EQ(::chown(kNoteName, support::OrdinaryUser().uid, 0), 0);
                         },
                         kBefore});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchCurrentDirectory here;
        write_bytes(kName, c.file);
        c.put_note();
        layer.refuse_update(c.read_only);
        ASSERT_EQ(file.open(kName), RF_OK);
        EXPECT_EQ(file.read_only(), c.read_only);
        ASSERT_EQ(file.define_fields(RF_READ, 2, 4, 2), RF_OK);
        EXPECT_EQ(name(), "A");  // the cursor is on the first record
        file.close();
        layer.refuse_update(false);
        EXPECT_EQ(read_bytes(kName), c.after);
        EXPECT_EQ(fs::exists(fs::symlink_status(kNoteName)), c.note_stays);
        if (fs::exists("elsewhere.redo")) {
            EXPECT_EQ(read_bytes("elsewhere.redo"), note_bytes());  // never followed
        }
    }
}

// Each file operation of a rewrite made to fail in turn. Until the note and its name are
// synced nothing is written in place and no note is left; once they are, the note stays with
// a failing in-place write, and the next open finishes it; a note that cannot be removed after
// the write has done its work and is dropped by that open.
TEST_F(RedoNoteTest, AFailingRewriteLeavesTheOldFieldsOrANoteThatFinishesIt) {
    enum Outcome { unchanged, finished_by_open, saved };
    // Failing operations by name and occurrence in the rewrite; every other one fails the
    // rewrite before it writes anything.
    const std::map<std::pair<std::string, int>, Outcome> outcomes = {
        {{"create_private", 1}, unchanged},
        {{"write", 1}, unchanged},
        {{"sync", 1}, unchanged},
        {{"close", 1}, unchanged},
        {{"sync_directory", 1}, unchanged},
        {{"seek", 2}, finished_by_open},
        {{"write", 2}, finished_by_open},
        {{"sync", 2}, finished_by_open},
        {{"remove", 1}, saved},
    };
    std::map<std::string, int> seen;
    for (int n = 1;; ++n) {
        ScratchCurrentDirectory here;
        open_with(kBefore);
        ASSERT_EQ(file.skip(RF_READ, 2), RF_OK);
        const auto [result, failed] = rewrite_failing_at(n);
        file.close();
        const int occurrence = failed.empty() ? 0 : ++seen[failed];
        SCOPED_TRACE(testing::Message()
                     << "operation " << n << " (" << failed << " " << occurrence << ") failing");
        const auto it = outcomes.find({failed, occurrence});
        const Outcome expected = failed.empty()         ? saved
                                 : it == outcomes.end() ? unchanged
                                                        : it->second;
        EXPECT_EQ(result, expected == saved ? RF_OK : RF_ERROR);
        const std::string bytes = read_bytes(kName);
        if (expected == finished_by_open) {
            EXPECT_TRUE(bytes == kBefore || bytes == kAfter) << testing::PrintToString(bytes);
        } else {
            EXPECT_EQ(bytes, expected == unchanged ? kBefore : kAfter);
        }
        const bool note_left = expected == finished_by_open || failed == "remove";
        EXPECT_EQ(file_exists(kNoteName), note_left);
        if (note_left) {
            EXPECT_EQ(layer.created_mode(), 0600u);
            struct stat info {};
            ASSERT_EQ(::lstat(kNoteName, &info), 0);
            EXPECT_EQ(info.st_mode & 07777, 0600u);
            EXPECT_EQ(decode_redo_note(read_bytes(kNoteName)).has_value(), true);
        }
        RecordFile reopened;
        ASSERT_EQ(reopened.open(kName), RF_OK);
        reopened.close();
        EXPECT_EQ(read_bytes(kName), expected == unchanged ? kBefore : kAfter);
        EXPECT_FALSE(file_exists(kNoteName));
        if (failed.empty()) break;
    }
    // Every step of the note had its turn.
    for (const auto& [step, outcome] : outcomes) {
        EXPECT_EQ(seen[step.first] >= step.second, true) << step.first << " " << step.second;
    }
}

// A write that failed after its note was synced leaves the note; when the same handle goes on
// to rewrite another record, that note is finished first, never replaced by the new one (which
// would leave the first record as the failed write left it).
TEST_F(RedoNoteTest, ANoteLeftByAFailedWriteIsFinishedBeforeTheNextRewrite) {
    int left = 0;
    for (int n = 1;; ++n) {
        ScratchCurrentDirectory here;
        open_with(kBefore);
        ASSERT_EQ(file.skip(RF_READ, 2), RF_OK);
        const auto [result, failed] = rewrite_failing_at(n);
        if (failed.empty()) break;
        if (result != RF_ERROR || !file_exists(kNoteName)) continue;
        ++left;
        SCOPED_TRACE(testing::Message() << "operation " << n << " (" << failed << ") failing");
        ASSERT_EQ(file.rewind(RF_NO_READ), RF_OK);
        ASSERT_EQ(file.skip(RF_READ, 3), RF_OK);
        file.put_field(1, "Z");
        ASSERT_EQ(file.save(RF_REWRITE), RF_OK);
        file.close();
        EXPECT_EQ(read_bytes(kName), rec('c', "A") + rec('c', "X", "u") + rec('c', "Z"));
        EXPECT_FALSE(file_exists(kNoteName));
    }
    EXPECT_GT(left, 0) << "no failure left a note";
}

// A rewrite through a trusted symlink writes its note beside the file the link names, where
// the open through the link finds it.
TEST_F(RedoNoteTest, TheNoteOfALinkLiesBesideItsTarget) {
    fs::create_directory("elsewhere");
    write_bytes("elsewhere/real.dat", kBefore);
    fs::create_symlink("elsewhere/real.dat", kName);
    ASSERT_EQ(file.open(kName), RF_OK);
    ASSERT_FALSE(file.read_only());
    ASSERT_EQ(file.define_fields(RF_NO_READ, 2, 4, 2), RF_OK);
    for (int n = 1;; ++n) {  // up to the in-place write, which fails
        ASSERT_EQ(file.rewind(RF_NO_READ), RF_OK);
        ASSERT_EQ(file.skip(RF_READ, 2), RF_OK);
        const auto [result, failed] = rewrite_failing_at(n);
        ASSERT_EQ(result, RF_ERROR);
        ASSERT_FALSE(failed.empty());
        if (file_exists("elsewhere/real.dat.redo")) break;
    }
    file.close();
    EXPECT_FALSE(file_exists(kNoteName));
    ASSERT_EQ(file.open(kName), RF_OK);
    file.close();
    EXPECT_FALSE(file_exists("elsewhere/real.dat.redo"));
    EXPECT_EQ(read_bytes("elsewhere/real.dat"), kAfter);
    EXPECT_TRUE(fs::is_symlink(kName));
}

// Fields that do not change cannot be torn into a mix: their rewrite makes no note at all.
TEST_F(RedoNoteTest, ARewriteOfTheSameBytesMakesNoNote) {
    for (int n = 1;; ++n) {
        open_with(kBefore);
        ASSERT_EQ(file.skip(RF_READ, 2), RF_OK);
        layer.fail_at(n);
        const std::int16_t result = file.save(RF_REWRITE);
        const std::string failed = layer.failed();
        layer.fail_at(0);
        file.close();
        SCOPED_TRACE(testing::Message() << "operation " << n << " (" << failed << ") failing");
        EXPECT_NE(failed, "create_private");
        EXPECT_EQ(read_bytes(kName), kBefore);
        if (failed.empty()) {
            EXPECT_EQ(result, RF_OK);
            break;
        }
    }
}

// A file the user may write in a directory where they may create nothing was always
// rewritable: it stays so, in place, without a note.
TEST_F(RedoNoteTest, AFileInADirectoryClosedToNewFilesIsRewrittenWithoutANote) {
    write_bytes(kName, kBefore);
    fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
    const support::ChildEnd end = support::RunObeyingFilePermissions([] {
        RecordFile handle;
        if (handle.open(kName) != RF_OK || handle.define_fields(RF_NO_READ, 2, 4, 2) != RF_OK ||
            handle.skip(RF_READ, 2) != RF_OK) {
            return 2;
        }
        handle.put_field(1, "X");
        handle.put_field(2, "u");
        const std::int16_t saved = handle.save(RF_REWRITE);
        handle.close();
        return saved == RF_OK ? 0 : 1;
    });
    fs::permissions(".", fs::perms::owner_all);
    ASSERT_EQ(end.error, "");
    EXPECT_EQ(end.exitCode, 0) << end.output;
    EXPECT_EQ(read_bytes(kName), kAfter);
    EXPECT_FALSE(fs::exists(kNoteName));
}

// A note left beside the file (its open could not take the lock, say) belongs to that file:
// a copy that replaces it removes the note, which never applies to the new file.
TEST_F(RedoNoteTest, ACopyThatReplacesTheFileRemovesItsNote) {
    struct Case {
        const char* what;
        std::int16_t (*run)(RecordFile&);
    };
    const Case cases[] = {
        {"pack", [](RecordFile& f) { return f.pack(RF_NO_READ); }},
        {"sort", [](RecordFile& f) { return f.sort(RF_NO_READ, 1, 0, 0, RF_DESCENDING); }},
        {"rewrite records",
         [](RecordFile& f) {
             return f.rewrite_records([&](std::int32_t record, char) {
                 if (record != 0) return RecordFile::RC_KEEP;
                 f.put_field(2, "v");
                 return RecordFile::RC_CHANGED;
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open_with(kBefore);
        write_bytes(kNoteName, note_bytes());
        ASSERT_EQ(c.run(file), RF_OK);
        EXPECT_FALSE(file_exists(kNoteName));
        const std::string replaced = closed_bytes();
        ASSERT_EQ(file.open(kName), RF_OK);
        file.close();
        EXPECT_EQ(read_bytes(kName), replaced);
    }
}

}  // namespace

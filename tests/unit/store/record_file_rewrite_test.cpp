// Rewriting records as one replacing copy: what each answer of the caller does to the file,
// and that a failing file operation, another program's lock or its pack leaves every record
// as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "faulty_file_layer.h"
#include "store/record_file.h"
#include "store_test_support.h"

namespace {

std::string rec(char status, std::string_view name, std::string_view tag = "t") {
    return small_record(status, name, tag);
}

std::string name_of(const RecordFile& f) {
    char name[4];
    f.get_field(1, name);
    return std::string(name, value_length(name, sizeof name));
}

// What a test asks of rewrite_records, by record name: a new tag ("" drops the record); a
// name not listed is kept. Collects the numbers and status bytes it was called with.
struct Changes {
    std::map<std::string, std::string> by_name;
    std::string seen;

    RecordFile::RecordChange operator()(RecordFile& f, std::int32_t record, char status) {
        seen += std::to_string(record) + status;
        const auto it = by_name.find(name_of(f));
        if (it == by_name.end()) return RecordFile::RC_KEEP;
        if (it->second.empty()) return RecordFile::RC_DROP;
        f.put_field(2, it->second.c_str());
        return RecordFile::RC_CHANGED;
    }
};

// The names in the scratch directory: after a rewrite, the data file alone (no copy is left).
std::set<std::string> files_here() {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

ino_t inode_of(const char* name) {
    struct stat info {};
    return ::stat(name, &info) == 0 ? info.st_ino : 0;
}

using RecordFileRewrite = SmallRecordFileTest;

TEST_F(RecordFileRewrite, WritesWhatEachAnswerSays) {
    struct Case {
        const char* what;
        std::string before;
        std::map<std::string, std::string> changes;
        std::string after;
        std::string seen;  // record numbers and status bytes handed to the caller
    };
    const std::string abc = rec('c', "A") + rec('c', "B") + rec('c', "C");
    for (const Case& c : {
             Case{"one changed",
                  abc,
                  {{"B", "u"}},
                  rec('c', "A") + rec('c', "B", "u") + rec('c', "C"),
                  "0c1c2c"},
             Case{"one dropped", abc, {{"B", ""}}, rec('c', "A") + rec('c', "C"), "0c1c2c"},
             Case{"changed and dropped",
                  abc,
                  {{"A", ""}, {"C", "v"}},
                  rec('c', "B") + rec('c', "C", "v"),
                  "0c1c2c"},
             Case{"all dropped", abc, {{"A", ""}, {"B", ""}, {"C", ""}}, "", "0c1c2c"},
             // Deleted and damaged records are handed over with their status bytes, and keep
             // them when changed.
             Case{"statuses kept",
                  rec('d', "A") + rec('x', "B") + rec('c', "C"),
                  {{"A", "u"}, {"B", "v"}},
                  rec('d', "A", "u") + rec('x', "B", "v") + rec('c', "C"),
                  "0d1x2c"},
             Case{"deleted dropped",
                  rec('c', "A") + rec('d', "B"),
                  {{"B", ""}},
                  rec('c', "A"),
                  "0c1d"},
             // Nothing changed: the file stays byte for byte, a cut-off tail included.
             Case{"all kept", abc + "cX", {}, abc + "cX", "0c1c2c"},
             Case{"changed to the same bytes", abc, {{"B", "t"}}, abc, "0c1c2c"},
             // Something changed: the copy holds whole records only.
             Case{"tail left out",
                  abc + "cX",
                  {{"A", "u"}},
                  rec('c', "A", "u") + rec('c', "B") + rec('c', "C"),
                  "0c1c2c"},
             Case{"empty file", "", {{"A", ""}}, "", ""},
         }) {
        SCOPED_TRACE(c.what);
        open_with(c.before);
        const ino_t before = inode_of(kName);
        Changes changes{c.changes, ""};
        ASSERT_EQ(file.rewrite_records([&](std::int32_t record, char status) {
            return changes(file, record, status);
        }),
                  RF_OK);
        EXPECT_EQ(changes.seen, c.seen);
        EXPECT_EQ(file.state(), RS_POSITIONED);
        EXPECT_EQ(file.at_end(), c.after.empty() ? 1 : 0);
        EXPECT_EQ(files_here(), std::set<std::string>{kName});
        if (c.after == c.before) {
            EXPECT_EQ(inode_of(kName), before) << "rewritten needlessly";
        }
        // The handle goes on with the file as it now is.
        EXPECT_EQ(file.rewind(RF_READ) == RF_OK, !c.after.empty());
        EXPECT_EQ(closed_bytes(), c.after);
    }
}

// Each file operation of a rewrite is made to fail in turn. A rewrite that fails leaves the
// data file as it was (but for a directory sync that fails after the rename), removes the
// temporary file and keeps the handle usable; one that succeeds leaves exactly the changed
// records.
TEST_F(RecordFileRewrite, AFailingFileOperationChangesNoRecord) {
    const std::string before = rec('c', "A") + rec('d', "B") + rec('c', "C") + rec('c', "D");
    const std::string after = rec('c', "A") + rec('c', "C", "u") + rec('c', "D");
    const Changes wanted{{{"B", ""}, {"C", "u"}}, ""};
    std::set<std::string> kinds_failed;
    for (int n = 1;; ++n) {
        open_with(before);
        Changes changes = wanted;
        layer.fail_at(n);
        const std::int16_t result = file.rewrite_records(
            [&](std::int32_t record, char status) { return changes(file, record, status); });
        const std::string failed = layer.failed();
        layer.fail_at(0);
        kinds_failed.insert(failed);
        SCOPED_TRACE(testing::Message() << "operation " << n << " (" << failed << ") failing");

        EXPECT_EQ(files_here(), std::set<std::string>{kName});
        if (result == RF_OK) {
            EXPECT_EQ(read_bytes(kName), after);
        } else if (failed == "sync_directory") {
            // After the rename, as for a pack: the changes are in place, but not reported done
            // (they may not survive a power loss).
            EXPECT_EQ(file.write_refusal(), WR_FAILED);
            EXPECT_EQ(read_bytes(kName), after);
        } else {
            EXPECT_EQ(result, RF_ERROR);
            EXPECT_NE(file.write_refusal(), WR_NONE);
            EXPECT_FALSE(failed.empty()) << "a rewrite failed without a failing operation";
            EXPECT_EQ(read_bytes(kName), before);
            changes = wanted;
            EXPECT_EQ(file.rewrite_records([&](std::int32_t record, char status) {
                return changes(file, record, status);
            }),
                      RF_OK);  // usable: rewrites when nothing fails
        }
        EXPECT_EQ(file.rewind(RF_READ), RF_OK);
        EXPECT_EQ(name_of(file), "A");
        EXPECT_EQ(closed_bytes(), after);
        if (failed.empty()) break;  // every operation of the rewrite has had its turn
    }
    EXPECT_EQ(kinds_failed, replacing_copy_operations());
}

// Another program holds the file, or has replaced it: nothing is written, and the caller is
// told why; the replaced handle goes on with the new file.
TEST_F(RecordFileRewrite, AnotherProgramsLockOrPackWritesNothing) {
    open_with(rec('c', "A") + rec('d', "X") + rec('c', "B"));
    RecordFile other;
    ASSERT_EQ(other.open(kName), RF_OK);
    ASSERT_EQ(other.define_fields(RF_NO_READ, 2, 4, 2), RF_OK);
    int calls = 0;
    const auto drop_a = [&](std::int32_t, char) {
        ++calls;
        return name_of(file) == "A" ? RecordFile::RC_DROP : RecordFile::RC_KEEP;
    };

    ASSERT_EQ(other.lock(), RF_OK);
    EXPECT_EQ(file.rewrite_records(drop_a), RF_ERROR);
    EXPECT_EQ(file.write_refusal(), WR_BUSY);
    ASSERT_EQ(other.unlock(), RF_OK);

    ASSERT_EQ(other.pack(RF_NO_READ), RF_OK);
    EXPECT_EQ(file.rewrite_records(drop_a), RF_ERROR);
    EXPECT_EQ(file.write_refusal(), WR_REPLACED);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(read_bytes(kName), rec('c', "A") + rec('c', "B"));

    EXPECT_EQ(file.rewrite_records(drop_a), RF_OK);
    other.close();
    EXPECT_EQ(closed_bytes(), rec('c', "B"));
}

}  // namespace

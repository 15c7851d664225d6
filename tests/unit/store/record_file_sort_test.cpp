// Sorting on disk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "store/data_files.h"
#include "store/record_file.h"
#include "store_test_support.h"

namespace {

// The name is the key; the tag tells equal keys apart.
std::string rec(std::string_view key, std::string_view tag, char status = RECORD_ACTIVE) {
    return small_record(status, key, tag);
}

using RecordFileSort = SmallRecordFileTest;

TEST_F(RecordFileSort, OrdersAsTheExchangesFall) {
    struct Case {
        const char* name;
        std::string before;
        std::int16_t order;
        std::string after;
    };
    const Case cases[] = {
        {"one record", rec("B", "1"), RF_ASCENDING, rec("B", "1")},
        {"equal keys are not kept in order", rec("B", "1") + rec("B", "2") + rec("A", "3"),
         RF_ASCENDING, rec("A", "3") + rec("B", "2") + rec("B", "1")},
        {"descending", rec("A", "1") + rec("C", "2") + rec("B", "3"), RF_DESCENDING,
         rec("C", "2") + rec("B", "3") + rec("A", "1")},
        {"a key that begins another is smaller", rec("ABC", "1") + rec("AB", "2") + rec("A", "3"),
         RF_ASCENDING, rec("A", "3") + rec("AB", "2") + rec("ABC", "1")},
        {"bytes compare unsigned, case not folded",
         rec("\xe9", "1") + rec("a", "2") + rec("B", "3"), RF_ASCENDING,
         rec("B", "3") + rec("a", "2") + rec("\xe9", "1")},
        {"a value as wide as the field", rec("ABCD", "1") + rec("ABCA", "2"), RF_ASCENDING,
         rec("ABCA", "2") + rec("ABCD", "1")},
        {"each record keeps its status", rec("C", "1", 'd') + rec("A", "2") + rec("B", "3", 'x'),
         RF_ASCENDING, rec("A", "2") + rec("B", "3", 'x') + rec("C", "1", 'd')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_with(c.before);
        EXPECT_EQ(file.sort(RF_NO_READ, 1, 0, 0, c.order), RF_OK);
        EXPECT_EQ(file.state(), RS_POSITIONED);
        EXPECT_EQ(file.next(), RF_OK);  // the cursor is byte 0
        EXPECT_EQ(closed_bytes(), c.after);
    }
}

TEST_F(RecordFileSort, BadArgumentsLeaveTheFileUntouched) {
    struct Case {
        const char* name;
        std::int16_t read_mode, key1, key2, key3, order;
    };
    const Case cases[] = {
        {"key3 without key2", RF_NO_READ, 1, 0, 2, RF_ASCENDING},
        {"key1 0", RF_NO_READ, 0, 1, 0, RF_ASCENDING},
        {"key above the fields", RF_NO_READ, 1, 3, 0, RF_ASCENDING},
        {"negative key", RF_NO_READ, 1, -1, 0, RF_ASCENDING},
        {"order 2", RF_NO_READ, 1, 0, 0, 2},
        {"read mode 2", 2, 1, 0, 0, RF_ASCENDING},
    };
    const std::string bytes = rec("B", "1") + rec("A", "2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_with(bytes);
        EXPECT_EQ(file.sort(c.read_mode, c.key1, c.key2, c.key3, c.order), RF_ERROR);
        EXPECT_EQ(closed_bytes(), bytes);
    }
}

TEST_F(RecordFileSort, KeysWiderThanTheWorkBuffersAreRefused) {
    write_bytes(kName, disk_record('c', {"B", "B"}, {200, 100}) +
                           disk_record('c', {"A", "A"}, {200, 100}));
    ASSERT_EQ(file.open(kName), RF_OK);
    ASSERT_EQ(file.define_fields(RF_NO_READ, 2, 200, 100), RF_OK);
    EXPECT_EQ(file.sort(RF_NO_READ, 1, 2, 0, RF_ASCENDING), RF_ERROR);
    EXPECT_EQ(file.sort(RF_NO_READ, 1, 0, 0, RF_ASCENDING), RF_OK);
}

TEST_F(RecordFileSort, ReadAfterSortingPassesOnADamagedFirstRecord) {
    open_with(rec("B", "1") + rec("A", "2", 'x'));
    EXPECT_EQ(file.sort(RF_READ, 1, 0, 0, RF_ASCENDING), RF_ERROR);
    EXPECT_EQ(closed_bytes(), rec("A", "2", 'x') + rec("B", "1"));  // sorted all the same
}

TEST_F(RecordFileSort, ReadLoadsTheFirstRecord) {
    open_with(rec("B", "1") + rec("A", "2", 'd'));
    EXPECT_EQ(file.sort(RF_READ, 1, 0, 0, RF_ASCENDING), RF_OK);
    EXPECT_EQ(file.state(), RS_LOADED_DELETED);
    char key[4];
    file.get_field(1, key);
    EXPECT_EQ(key[0], 'A');
}

// Each file operation of a sort is made to fail in turn: the sort stops with RF_ERROR, and the
// file holds every record exactly once, as far as it got.
TEST_F(RecordFileSort, AFailingFileOperationLosesNoRecord) {
    const std::vector<std::string> records = {rec("D", "1"), rec("C", "2", 'd'), rec("B", "3"),
                                              rec("A", "4")};
    std::string before;
    for (const std::string& r : records) before += r;
    for (int n = 1;; ++n) {
        open_with(before);
        layer.fail_at(n);
        const std::int16_t result = file.sort(RF_READ, 1, 0, 0, RF_ASCENDING);
        const std::string failed = layer.failed();
        layer.fail_at(0);
        SCOPED_TRACE(testing::Message() << "operation " << n << " (" << failed << ") failing");
        EXPECT_EQ(result, failed.empty() ? RF_OK : RF_ERROR);
        // What the handle reads afterwards is what the file holds.
        std::string read_back;
        file.rewind(RF_NO_READ);
        while (file.next() == RF_OK) read_back += name();
        const std::string after = closed_bytes();
        std::string names;
        for (std::size_t at = 1; at < after.size(); at += 7) names += after[at];
        EXPECT_EQ(read_back, names);
        ASSERT_EQ(after.size(), before.size());
        std::vector<std::string> kept;
        for (std::size_t at = 0; at < after.size(); at += 7) kept.push_back(after.substr(at, 7));
        std::sort(kept.begin(), kept.end());
        std::vector<std::string> all = records;
        std::sort(all.begin(), all.end());
        EXPECT_EQ(kept, all);
        if (failed.empty()) break;
    }
}

// Menu path, kind and description: "/" is below the capital letters, so the records of the
// sub-menus come first, then the program entries of MAIN, then the sub-menu records of MAIN.
TEST_F(RecordFileSort, EntryFileByMenuKindAndDescription) {
    struct Entry {
        const char* description;
        const char* menu;
        const char* is_menu;
    };
    const std::vector<Entry> before = {
        {"Zork", "MAIN", "N"},        {"Games", "MAIN", "Y"},     {"Chess", "MAIN/GAMES", "N"},
        {"Editor", "MAIN", "N"},      {"Board", "MAIN/GAMES", "Y"}, {"Tools", "MAIN", "Y"},
        {"Go", "MAIN/GAMES/BOARD", "N"},
    };
    const std::vector<std::string> ascending = {"Go",   "Chess", "Board", "Editor",
                                                "Zork", "Games", "Tools"};
    std::string bytes;
    for (const Entry& e : before) {
        bytes += disk_record('c', {e.description, "", "", "", "", "", e.menu, e.is_menu},
                             {36, 3, 65, 13, 41, 11, 94, 2});
    }
    for (const std::int16_t order : {RF_ASCENDING, RF_DESCENDING}) {
        SCOPED_TRACE(order == RF_ASCENDING ? "ascending" : "descending");
        write_bytes(ENTRY_FILE_NAME, bytes);
        RecordFile entries;
        ASSERT_EQ(entries.open(ENTRY_FILE_NAME), RF_OK);
        ASSERT_EQ(define_entry_fields(entries, RF_NO_READ), RF_OK);
        ASSERT_EQ(entries.sort(RF_NO_READ, MenuEntryRecord::menu, MenuEntryRecord::is_menu,
                               MenuEntryRecord::description, order),
                  RF_OK);
        std::vector<std::string> seen;
        while (entries.next() == RF_OK) seen.push_back(field_text(entries, 1));
        std::vector<std::string> expected = ascending;
        if (order == RF_DESCENDING) expected.assign(ascending.rbegin(), ascending.rend());
        EXPECT_EQ(seen, expected);
    }
}

}  // namespace

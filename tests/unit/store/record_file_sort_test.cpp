// Sorting on disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "store/data_files.h"
#include "store/exchange_order.h"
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

// The exchange sort done literally on the records as strings: for i, for j > i, exchange when
// the key at i is greater (smaller, descending) than the key at j.
std::vector<std::string> exchange_sorted(std::vector<std::string> records, bool both_fields,
                                         std::int16_t order) {
    const auto key = [both_fields](const std::string& r) {
        const std::string name = r.substr(1, 4).c_str();
        return both_fields ? name + r.substr(5, 2).c_str() : name;
    };
    for (std::size_t i = 0; i + 1 < records.size(); ++i) {
        for (std::size_t j = i + 1; j < records.size(); ++j) {
            const int c = key(records[i]).compare(key(records[j]));
            if (order == RF_ASCENDING ? c > 0 : c < 0) std::swap(records[i], records[j]);
        }
    }
    return records;
}

// Random files whose keys repeat often: the order of equal keys, and the status bytes that
// travel with the records, are those of the literal steps.
TEST_F(RecordFileSort, GivesTheOrderOfTheLiteralExchangeSort) {
    std::mt19937 random(13);
    const std::vector<std::string> names = {"", "A", "AB", "B", "BA", "b", "\xe9", "ABCD"};
    const std::string statuses = "cccd\x01x";
    for (int round = 0; round < 60; ++round) {
        const std::size_t count = 1 + random() % (round < 40 ? 40 : 400);
        std::vector<std::string> records;
        for (std::size_t k = 0; k < count; ++k) {
            const std::string tag = std::to_string(random() % 3);
            records.push_back(small_record(statuses[random() % statuses.size()],
                                           names[random() % names.size()], tag));
        }
        const bool both_fields = round % 3 == 0;
        const std::int16_t order = round % 2 == 0 ? RF_ASCENDING : RF_DESCENDING;
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << count << " records");
        std::string before, after;
        for (const std::string& r : records) before += r;
        for (const std::string& r : exchange_sorted(records, both_fields, order)) after += r;
        open_with(before);
        ASSERT_EQ(file.sort(RF_NO_READ, 1, both_fields ? 2 : 0, 0, order), RF_OK);
        ASSERT_EQ(closed_bytes(), after);
    }
}

// The order of the items by rank, against the literal steps, on larger files than the test
// above and on the patterns that make the most exchanges.
TEST(ExchangeSortOrder, MatchesTheLiteralSteps) {
    std::mt19937 random(4);
    const auto literal = [](std::vector<std::uint64_t> items) {
        for (std::size_t i = 0; i + 1 < items.size(); ++i) {
            for (std::size_t j = i + 1; j < items.size(); ++j) {
                if (items[i] >> 32 > items[j] >> 32) std::swap(items[i], items[j]);
            }
        }
        return items;
    };
    for (int round = 0; round < 40; ++round) {
        const std::size_t count = random() % 3000;
        const auto ranks = static_cast<std::uint32_t>(1 + random() % (round % 4 == 0 ? 3000 : 40));
        std::vector<std::uint64_t> items(count);
        for (std::size_t k = 0; k < count; ++k) {
            std::uint64_t rank = random() % ranks;
            if (round % 5 == 1) rank = (count - k) / 3;  // descending runs of equal keys
            if (round % 5 == 2) rank = k % 2 == 0 ? count - k : 0;
            items[k] = rank << 32 | k;
        }
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << count << " items");
        const std::vector<std::uint64_t> expected = literal(items);
        exchange_sort_order(items.data(), items.size());
        ASSERT_EQ(items, expected);
    }
}

// Larger files of few keys, against the literal exchange sort of their records: random keys,
// a file sorted one way then sorted the other, two keys alternating, and runs of equal keys.
// These are the files whose equal keys take the most working out.
TEST_F(RecordFileSort, FewKeysInLargeFilesGiveTheLiteralOrder) {
    const auto literal = [](std::vector<std::string> records, std::int16_t order) {
        std::vector<std::string> keys;
        for (const std::string& r : records) keys.push_back(r.substr(1, 4).c_str());
        for (std::size_t i = 0; i + 1 < records.size(); ++i) {
            for (std::size_t j = i + 1; j < records.size(); ++j) {
                const int c = keys[i].compare(keys[j]);
                if (order == RF_ASCENDING ? c > 0 : c < 0) {
                    std::swap(records[i], records[j]);
                    std::swap(keys[i], keys[j]);
                }
            }
        }
        return records;
    };
    enum Pattern { kRandom, kReversed, kAlternating, kRuns };
    struct Case {
        std::size_t records;
        std::size_t keys;
        Pattern pattern;
    };
    const Case cases[] = {
        {2, 1, kRandom},         {5, 2, kRandom},      {17, 3, kRandom},
        {300, 1, kRandom},       {300, 2, kRandom},    {1000, 3, kRandom},
        {2500, 10, kRandom},     {3000, 60, kRandom},  {400, 5, kReversed},
        {2500, 40, kReversed},   {9, 2, kAlternating}, {2000, 2, kAlternating},
        {2001, 3, kAlternating}, {2500, 8, kRuns},     {3000, 300, kRuns},
    };
    std::mt19937 random(8);
    for (const Case& c : cases) {
        for (const std::int16_t order : {RF_ASCENDING, RF_DESCENDING}) {
            SCOPED_TRACE(testing::Message()
                         << c.records << " records, " << c.keys << " keys, pattern " << c.pattern
                         << (order == RF_ASCENDING ? ", ascending" : ", descending"));
            std::vector<std::size_t> keys(c.records);
            for (std::size_t k = 0; k < c.records; ++k) {
                switch (c.pattern) {
                    case kRandom:
                        keys[k] = random() % c.keys;
                        break;
                    case kReversed:
                        keys[k] = random() % c.keys;
                        break;
                    case kAlternating:
                        keys[k] = k % c.keys;
                        break;
                    case kRuns:
                        keys[k] = (k / (c.records / c.keys + 1) * 7) % c.keys;
                        break;
                }
            }
            // Sorted the other way first, as a user sorts a file one way and then the other.
            if (c.pattern == kReversed) {
                std::sort(keys.begin(), keys.end());
                if (order == RF_ASCENDING) std::reverse(keys.begin(), keys.end());
            }
            std::vector<std::string> records;
            std::string before;
            for (std::size_t k = 0; k < c.records; ++k) {
                const std::string key = "K" + std::to_string(keys[k] + 100);
                // The tag tells records apart: 65,536 of them in two bytes.
                const std::string tag{static_cast<char>('0' + k % 64),
                                      static_cast<char>('0' + k / 64 % 64)};
                records.push_back(rec(key, tag, k % 7 == 3 ? RECORD_DELETED : RECORD_ACTIVE));
                before += records.back();
            }
            std::string after;
            for (const std::string& r : literal(records, order)) after += r;
            open_with(before);
            ASSERT_EQ(file.sort(RF_NO_READ, 1, 0, 0, order), RF_OK);
            ASSERT_EQ(closed_bytes(), after);
        }
    }
}

// A file already in the order asked for is not rewritten: it is the same file (its inode),
// untouched (its time of change), and the handle stands at its start.
TEST_F(RecordFileSort, AFileAlreadyInOrderIsNotRewritten) {
    struct Case {
        const char* name;
        std::string bytes;
        std::int16_t order;
    };
    const Case cases[] = {
        {"one record", rec("B", "1"), RF_ASCENDING},
        {"ascending with equal keys", rec("A", "1") + rec("B", "2") + rec("B", "3") + rec("C", "4"),
         RF_ASCENDING},
        {"all keys equal", rec("B", "1") + rec("B", "2", 'd') + rec("B", "3"), RF_ASCENDING},
        {"all keys equal, descending", rec("B", "1") + rec("B", "2") + rec("B", "3"),
         RF_DESCENDING},
        {"descending", rec("C", "1") + rec("B", "2") + rec("B", "3") + rec("A", "4"),
         RF_DESCENDING},
        {"with a cut-off tail", rec("A", "1") + rec("B", "2") + "cX", RF_ASCENDING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_bytes(kName, c.bytes);
        // Long ago, so that any write would show.
        const timespec times[2] = {{946684800, 0}, {946684800, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, kName, times, 0), 0);
        struct stat before {};
        ASSERT_EQ(stat(kName, &before), 0);
        ASSERT_EQ(file.open(kName), RF_OK);
        ASSERT_EQ(file.define_fields(RF_NO_READ, 2, 4, 2), RF_OK);
        EXPECT_EQ(file.sort(RF_READ, 1, 0, 0, c.order), RF_OK);
        EXPECT_EQ(name(), c.bytes.substr(1, 1));  // the first record was read
        struct stat after {};
        ASSERT_EQ(stat(kName, &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(after.st_ctim.tv_sec, before.st_ctim.tv_sec);
        EXPECT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
        EXPECT_FALSE(file_exists(kCopyName));
        EXPECT_EQ(closed_bytes(), c.bytes);
    }
}

// Each file operation of a sort is made to fail in turn. A sort that fails leaves the file as
// it was (but for a failing sync of the directory after the rename), removes its temporary
// file and keeps the handle usable; one that succeeds leaves the sorted file. Every record is there
// exactly once either way.
TEST_F(RecordFileSort, AFailingFileOperationLosesNoRecord) {
    const std::string before = rec("D", "1") + rec("C", "2", 'd') + rec("B", "3") + rec("A", "4") +
                               "cT";  // with a cut-off tail
    const std::string sorted =
        rec("A", "4") + rec("B", "3") + rec("C", "2", 'd') + rec("D", "1") + "cT";
    std::set<std::string> kinds_failed;
    for (int n = 1;; ++n) {
        open_with(before);
        layer.fail_at(n);
        const std::int16_t result = file.sort(RF_NO_READ, 1, 0, 0, RF_ASCENDING);
        const std::string failed = layer.failed();
        layer.fail_at(0);
        kinds_failed.insert(failed);
        SCOPED_TRACE(testing::Message() << "operation " << n << " (" << failed << ") failing");
        EXPECT_FALSE(file_exists(kCopyName));
        // Only a directory that cannot be synced fails after the rename: the sorted file is in
        // place then, but the sort is not reported done.
        const bool renamed = result == RF_OK || failed == "sync_directory";
        EXPECT_EQ(read_bytes(kName), renamed ? sorted : before);
        if (result != RF_OK) {
            EXPECT_FALSE(failed.empty()) << "a sort failed without a failing operation";
            EXPECT_EQ(file.sort(RF_NO_READ, 1, 0, 0, RF_ASCENDING), RF_OK);
        }
        // What the handle reads afterwards is what the file holds.
        std::string read_back;
        file.rewind(RF_NO_READ);
        while (file.next() == RF_OK) read_back += name();
        EXPECT_EQ(read_back, "ABCD");
        EXPECT_EQ(closed_bytes(), sorted);
        if (failed.empty()) break;  // every operation of the sort has had its turn
    }
    EXPECT_EQ(kinds_failed, replacing_copy_operations());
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
        {"Zork", "MAIN", "N"},           {"Games", "MAIN", "Y"},       {"Chess", "MAIN/GAMES", "N"},
        {"Editor", "MAIN", "N"},         {"Board", "MAIN/GAMES", "Y"}, {"Tools", "MAIN", "Y"},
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

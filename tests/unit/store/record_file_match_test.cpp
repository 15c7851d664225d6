// Standing on a record chosen earlier by its bytes: the position it had first, else the first
// exact match; a record changed, deleted or gone is never taken for it.
#include <gtest/gtest.h>

#include <string>

#include "store/record_file.h"
#include "store_test_support.h"

namespace {

std::string rec(char status, std::string_view name, std::string_view tag = "t") {
    return small_record(status, name, tag);
}
// The fields of a record as a handle reads them (no status byte).
std::string fields(std::string_view name, std::string_view tag = "t") {
    return small_record('c', name, tag).substr(1);
}

using RecordFileMatch = SmallRecordFileTest;

TEST_F(RecordFileMatch, StandsOnTheChosenRecordOrOnNone) {
    struct Case {
        const char* what;
        std::string file;
        std::string fields;
        std::int32_t hint;
        std::int32_t found;  // the record stood on; -1: none
    };
    const std::string abc = rec('c', "A") + rec('c', "B") + rec('c', "C");
    for (const Case& c : {
             Case{"at the hint", abc, fields("B"), 1, 1},
             // Another program's pack or sort moved it: found where it is now.
             Case{"moved down", rec('c', "B") + rec('c', "C"), fields("C"), 2, 1},
             Case{"moved up", rec('c', "X") + abc, fields("A"), 0, 1},
             Case{"hint past the end", abc, fields("C"), 7, 2},
             Case{"negative hint", abc, fields("A"), -1, 0},
             // Two records of the same bytes: the hint's own one, else the first.
             Case{"twin at the hint", rec('c', "A") + rec('c', "B") + rec('c', "A"), fields("A"), 2,
                  2},
             Case{"twin elsewhere", rec('c', "A") + rec('c', "B") + rec('c', "A"), fields("A"), 1,
                  0},
             // Changed, deleted or removed by another program: none.
             Case{"changed", abc, fields("B", "u"), 1, -1},
             Case{"marked deleted", rec('c', "A") + rec('d', "B"), fields("B"), 1, -1},
             Case{"damaged status", rec('c', "A") + rec('x', "B"), fields("B"), 1, -1},
             Case{"gone", rec('c', "A") + rec('c', "C"), fields("B"), 1, -1},
             Case{"empty file", "", fields("A"), 0, -1},
             // Only whole bytes match: a difference behind a value's NUL counts.
             Case{"bytes behind the NUL",
                  std::string("c") + std::string("B\0z\0", 4) + std::string("t\0", 2), fields("B"),
                  0, -1},
             // A cut-off tail is no record.
             Case{"cut-off tail", rec('c', "A") + rec('c', "B").substr(0, 5), fields("B"), 1, -1},
         }) {
        SCOPED_TRACE(c.what);
        open_with(c.file);
        file.put_field(1, "keep");
        ASSERT_EQ(file.lock(), RF_OK);
        const std::int16_t result = file.stand_on_record(c.fields, c.hint);
        if (c.found < 0) {
            EXPECT_EQ(result, RF_ERROR);
            EXPECT_EQ(file.write_refusal(), WR_NONE);  // read through, nothing failed
            EXPECT_EQ(file.record_number(), -1);
            EXPECT_EQ(name(), "keep");                   // the buffer is left as it was
            EXPECT_EQ(file.save(RF_REWRITE), RF_ERROR);  // nothing loaded to write over
            EXPECT_EQ(file.mark_deleted(), RF_ERROR);
            file.unlock();
            EXPECT_EQ(closed_bytes(), c.file);
            continue;
        }
        ASSERT_EQ(result, RF_OK);
        EXPECT_EQ(file.record_number(), c.found);
        EXPECT_EQ(file.state(), RS_LOADED_ACTIVE);
        // A rewrite then goes to exactly that record.
        file.put_field(2, "w");
        EXPECT_EQ(file.save(RF_REWRITE), RF_OK);
        file.unlock();
        std::string expected = c.file;
        expected[static_cast<std::size_t>(c.found) * 7 + 5] = 'w';
        EXPECT_EQ(closed_bytes(), expected);
    }
}

TEST_F(RecordFileMatch, RefusesWithoutTheLockOrWithBytesOfAnotherLayout) {
    open_with(rec('c', "A"));
    EXPECT_EQ(file.stand_on_record(fields("A"), 0), RF_ERROR);  // no lock held
    ASSERT_EQ(file.lock(), RF_OK);
    EXPECT_EQ(file.stand_on_record(fields("A").substr(1), 0), RF_ERROR);
    EXPECT_EQ(file.stand_on_record(fields("A") + "x", 0), RF_ERROR);
    EXPECT_EQ(file.stand_on_record(fields("A"), 0), RF_OK);
    file.unlock();
}

// A read that fails is told apart from a record that is not there, and loads nothing.
TEST_F(RecordFileMatch, AFailingReadIsAFailureNotAMissingRecord) {
    const std::string bytes = rec('c', "A") + rec('c', "B");
    for (int n = 1;; ++n) {
        open_with(bytes);
        ASSERT_EQ(file.lock(), RF_OK);
        layer.fail_at(n);
        const std::int16_t result = file.stand_on_record(fields("B"), 0);
        const std::string failed = layer.failed();
        layer.fail_at(0);
        SCOPED_TRACE(testing::Message() << "operation " << n << " (" << failed << ") failing");
        if (failed.empty()) {
            EXPECT_EQ(result, RF_OK);
            EXPECT_EQ(file.record_number(), 1);
            file.unlock();
            break;
        }
        EXPECT_EQ(result, RF_ERROR);
        EXPECT_EQ(file.write_refusal(), WR_FAILED);
        EXPECT_EQ(file.record_number(), -1);
        file.unlock();
        EXPECT_EQ(closed_bytes(), bytes);
    }
}

}  // namespace

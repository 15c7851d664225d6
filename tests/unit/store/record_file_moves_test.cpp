// Moving through the file, saving, and the deletion marks.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "store/record_file.h"
#include "store_test_support.h"

namespace {

// A record is 7 bytes here: the status, four bytes of name and two of tag. So record k begins at
// byte k * 7, and the tests below find a status byte by that product.
std::string rec(char status, std::string_view name, std::string_view tag = "t") {
    return small_record(status, name, tag);
}

using RecordFileMoves = SmallRecordFileTest;

// Only two operations succeed with no record there: a rewind that reads nothing, and an append. Of
// those that fail, next(), previous() and the reading rewind also change the state to
// RS_FILE_EMPTY; the others leave it alone.
TEST_F(RecordFileMoves, OperationsOnAnEmptyFile) {
    struct Case {
        const char* name;
        std::function<std::int16_t(RecordFile&)> op;
        std::int16_t result;
        RecordState state;  // RS_POSITIONED: what define_fields left, so unchanged
    };
    const Case cases[] = {
        {"next", [](RecordFile& f) { return f.next(); }, RF_ERROR, RS_FILE_EMPTY},
        {"previous", [](RecordFile& f) { return f.previous(); }, RF_ERROR, RS_FILE_EMPTY},
        {"rewind no read", [](RecordFile& f) { return f.rewind(RF_NO_READ); }, RF_OK,
         RS_POSITIONED},
        {"rewind read", [](RecordFile& f) { return f.rewind(RF_READ); }, RF_ERROR, RS_FILE_EMPTY},
        {"skip", [](RecordFile& f) { return f.skip(RF_READ, 1); }, RF_ERROR, RS_POSITIONED},
        {"last", [](RecordFile& f) { return f.last(RF_READ); }, RF_ERROR, RS_POSITIONED},
        {"pack", [](RecordFile& f) { return f.pack(RF_READ); }, RF_ERROR, RS_POSITIONED},
        {"mark_deleted", [](RecordFile& f) { return f.mark_deleted(); }, RF_ERROR, RS_POSITIONED},
        {"recall", [](RecordFile& f) { return f.recall(); }, RF_ERROR, RS_POSITIONED},
        {"save rewrite", [](RecordFile& f) { return f.save(RF_REWRITE); }, RF_ERROR, RS_POSITIONED},
        {"find", [](RecordFile& f) { return f.find(RF_READ, 1, "", RF_EXACT_CASE, RF_FROM_START); },
         RF_ERROR, RS_POSITIONED},
        {"sort", [](RecordFile& f) { return f.sort(RF_READ, 1, 0, 0, RF_ASCENDING); }, RF_ERROR,
         RS_POSITIONED},
        {"save append", [](RecordFile& f) { return f.save(RF_APPEND); }, RF_OK, RS_LOADED_ACTIVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a freshly opened file, since a state such as RS_FILE_EMPTY left by one row
        // would hide whether the next one changed it.
        open_with("");
        EXPECT_EQ(c.op(file), c.result);
        EXPECT_EQ(file.state(), c.state);
        file.close();
    }
    open_with("");
    EXPECT_EQ(file.at_end(), 1);
    EXPECT_EQ(file.record_count(), 0);
    // The result reads the other way round from the name: RF_ERROR when the file holds no record,
    // RF_OK when it holds at least one.
    EXPECT_EQ(file.is_empty(), RF_ERROR);
}

// An append needs no record read before it, unlike a rewrite. It supplies the status 'c' itself,
// as the test sets only the two fields.
TEST_F(RecordFileMoves, AppendOnAnEmptyFileWritesRecordZero) {
    open_with("");
    file.put_field(1, "Ann");
    file.put_field(2, "x");
    EXPECT_EQ(file.save(RF_APPEND), RF_OK);
    EXPECT_EQ(file.is_empty(), RF_OK);
    EXPECT_EQ(file.record_count(), 1);
    // The cursor lies behind the record just appended, so the end is reached without a further
    // move.
    EXPECT_EQ(file.at_end(), 1);
    EXPECT_EQ(closed_bytes(), rec('c', "Ann", "x"));
}

// next() does not skip deleted records; a caller that wants only active ones has to look at
// state() after each read. The loop ends on the RF_ERROR that next() gives behind the last record.
TEST_F(RecordFileMoves, NextVisitsEveryRecordOnceDeletedOnesIncluded) {
    open_with(rec('c', "A") + rec('d', "B") + rec('c', "C"));
    ASSERT_EQ(file.rewind(RF_NO_READ), RF_OK);
    std::string seen;
    std::vector<RecordState> states;
    while (file.next() == RF_OK) {
        seen += name();
        states.push_back(file.state());
    }
    EXPECT_EQ(seen, "ABC");
    EXPECT_EQ(states,
              (std::vector<RecordState>{RS_LOADED_ACTIVE, RS_LOADED_DELETED, RS_LOADED_ACTIVE}));
    EXPECT_EQ(file.state(), RS_LOADED_ACTIVE);  // the state of the last read is kept
    EXPECT_EQ(file.at_end(), 1);
    EXPECT_EQ(file.record_count(), 3);
}

// RF_ERROR from next() does not always mean the end of the file. At a status that is neither 'c'
// nor 'd' it also fails, yet it has moved on, so calling it again goes past the damage instead of
// meeting it again.
TEST_F(RecordFileMoves, NextStopsAtADamagedRecord) {
    open_with(rec('c', "A") + rec('x', "B") + rec('c', "C"));
    ASSERT_EQ(file.rewind(RF_READ), RF_OK);
    EXPECT_EQ(file.next(), RF_ERROR);
    // This is still the state of A, read before; the damaged record gives none of its own. State
    // and buffer therefore belong to different records here.
    EXPECT_EQ(file.state(), RS_LOADED_ACTIVE);
    EXPECT_EQ(name(), "B");  // the damaged record's bytes, the cursor behind it
    EXPECT_EQ(file.next(), RF_OK);
    EXPECT_EQ(name(), "C");
}

// previous() reads the record before the one just read and leaves the cursor behind it. After C it
// loads B, then A, and a next() from there loads B again.
TEST_F(RecordFileMoves, PreviousStepsBackFromTheRecordRead) {
    open_with(rec('c', "A") + rec('c', "B") + rec('c', "C"));
    ASSERT_EQ(file.rewind(RF_NO_READ), RF_OK);
    EXPECT_EQ(file.previous(), RF_ERROR);  // right after rewind
    ASSERT_EQ(file.next(), RF_OK);
    // There is no record before A, so the call fails but keeps A in the buffer and the cursor
    // behind it; the two next() calls below therefore reach B and then C.
    EXPECT_EQ(file.previous(), RF_ERROR);  // after the first record
    EXPECT_EQ(name(), "A");
    ASSERT_EQ(file.next(), RF_OK);
    ASSERT_EQ(file.next(), RF_OK);
    EXPECT_EQ(file.previous(), RF_OK);
    EXPECT_EQ(name(), "B");
    EXPECT_EQ(file.previous(), RF_OK);
    EXPECT_EQ(name(), "A");
    EXPECT_EQ(file.next(), RF_OK);
    EXPECT_EQ(name(), "B");
}

// A move that fails leaves the record just read where the operations on it find it: previous()
// steps back from it and mark_deleted() marks it.
TEST_F(RecordFileMoves, AFailedMoveKeepsTheRecordJustRead) {
    struct Case {
        const char* name;
        int read_before;  // records read from the start before the move
        std::int16_t (*move)(RecordFile&);
        const char* before_it;  // what previous() then reads; nullptr: none lies before
    };
    const Case cases[] = {
        {"next at the end", 3, [](RecordFile& f) { return f.next(); }, "B"},
        {"skip behind the end", 3, [](RecordFile& f) { return f.skip(RF_READ, 1); }, "B"},
        {"skip no read behind the end", 3, [](RecordFile& f) { return f.skip(RF_NO_READ, 1); },
         "B"},
        {"skip before the start", 2, [](RecordFile& f) { return f.skip(RF_READ, -2); }, "A"},
        {"previous from the first", 1, [](RecordFile& f) { return f.previous(); }, nullptr},
        {"last with a bad read mode", 2, [](RecordFile& f) { return f.last(3); }, "A"},
    };
    const char* names[] = {"A", "B", "C"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string bytes = rec('c', "A") + rec('c', "B") + rec('c', "C");
        open_with(bytes);
        // No rewind is needed first: a newly opened file with its fields defined stands at byte 0,
        // so read_before calls of next() end on record read_before - 1.
        for (int k = 0; k < c.read_before; ++k) ASSERT_EQ(file.next(), RF_OK);
        ASSERT_EQ(c.move(file), RF_ERROR);
        EXPECT_EQ(file.state(), RS_LOADED_ACTIVE);
        EXPECT_EQ(name(), names[c.read_before - 1]);
        // Marking acts on the record just read, and only on it.
        ASSERT_EQ(file.mark_deleted(), RF_OK);
        std::string marked = bytes;
        // With read_before 2 the record just read is B, number 1, so its status is byte 1 * 7 = 7.
        // Comparing the whole file also shows that no other byte changed.
        marked[static_cast<std::size_t>(c.read_before - 1) * 7] = RECORD_DELETED;
        EXPECT_EQ(read_bytes(kName), marked);
        // Marking must leave the cursor where it was as well, or previous() would start from the
        // wrong record. After B it has to read A, although B is now marked deleted.
        EXPECT_EQ(file.previous(), c.before_it == nullptr ? RF_ERROR : RF_OK);
        if (c.before_it != nullptr) {
            EXPECT_EQ(name(), c.before_it);
        }
        file.close();
    }
}

TEST_F(RecordFileMoves, SkipAndLastReachTheirTargets) {
    struct Case {
        const char* name;
        int read_before;  // records read from the start before the move; 0: at byte 0
        std::function<std::int16_t(RecordFile&)> move;
        std::int16_t result;
        const char* loaded;  // record read by the move or, with RF_NO_READ, by next() after it
    };
    // skip() counts from the record just read: with n records before the cursor, skip(k) aims at
    // record n - 1 + k. After A, n is 1, so 1 reaches B and 0 reads A again. From byte 0, n is 0,
    // so 1 reaches A and 3 reaches C. After A, -1 gives record -1, which is refused. The INT32_MAX
    // row aims at record 2147483647, whose byte offset, 7 times that, no longer fits in 32 bits.
    const Case cases[] = {
        {"skip 1 after A", 1, [](RecordFile& f) { return f.skip(RF_READ, 1); }, RF_OK, "B"},
        {"skip 0 after A", 1, [](RecordFile& f) { return f.skip(RF_READ, 0); }, RF_OK, "A"},
        {"skip -1 after C", 3, [](RecordFile& f) { return f.skip(RF_READ, -1); }, RF_OK, "B"},
        {"skip -2 after C", 3, [](RecordFile& f) { return f.skip(RF_READ, -2); }, RF_OK, "A"},
        {"skip 1 from byte 0", 0, [](RecordFile& f) { return f.skip(RF_READ, 1); }, RF_OK, "A"},
        {"skip 3 from byte 0", 0, [](RecordFile& f) { return f.skip(RF_READ, 3); }, RF_OK, "C"},
        {"skip no read 1 after A", 1, [](RecordFile& f) { return f.skip(RF_NO_READ, 1); }, RF_OK,
         "B"},
        {"skip behind the end", 3, [](RecordFile& f) { return f.skip(RF_READ, 1); }, RF_ERROR,
         nullptr},
        {"skip no read behind the end", 3, [](RecordFile& f) { return f.skip(RF_NO_READ, 1); },
         RF_ERROR, nullptr},
        {"skip before the start", 1, [](RecordFile& f) { return f.skip(RF_READ, -1); }, RF_ERROR,
         "B"},
        {"skip far", 1, [](RecordFile& f) { return f.skip(RF_READ, INT32_MAX); }, RF_ERROR, "B"},
        {"skip far back", 1, [](RecordFile& f) { return f.skip(RF_READ, INT32_MIN); }, RF_ERROR,
         "B"},
        {"skip bad read mode", 1, [](RecordFile& f) { return f.skip(2, 1); }, RF_ERROR, "B"},
        {"last", 1, [](RecordFile& f) { return f.last(RF_READ); }, RF_OK, "C"},
        {"last no read", 0, [](RecordFile& f) { return f.last(RF_NO_READ); }, RF_OK, "C"},
        {"last bad read mode", 0, [](RecordFile& f) { return f.last(3); }, RF_ERROR, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_with(rec('c', "A") + rec('c', "B") + rec('c', "C"));
        ASSERT_EQ(file.rewind(RF_NO_READ), RF_OK);
        for (int k = 0; k < c.read_before; ++k) ASSERT_EQ(file.next(), RF_OK);
        const RecordState before = file.state();
        const std::int16_t result = c.move(file);
        EXPECT_EQ(result, c.result);
        if (result != RF_OK) {
            EXPECT_EQ(file.state(), before);  // and the cursor unchanged: see next() below
        }
        // A successful move that read has its record in the buffer already. In the other cases
        // next() shows where the cursor is: after RF_NO_READ it must load the target itself, and
        // after a failed move the record that would have followed anyway. Behind C there is none,
        // hence the nullptr rows.
        if (file.state() == RS_POSITIONED || result != RF_OK) {
            EXPECT_EQ(file.next(), c.loaded == nullptr ? RF_ERROR : RF_OK);
        }
        if (c.loaded != nullptr) {
            EXPECT_EQ(name(), c.loaded);
        }
        file.close();
    }
}

// The smallest file in which last() can succeed: the last record is number 1 - 1 = 0, so the
// target is the very start of the file.
TEST_F(RecordFileMoves, LastOnOneRecordReachesRecordZero) {
    open_with(rec('c', "A"));
    EXPECT_EQ(file.last(RF_READ), RF_OK);
    EXPECT_EQ(name(), "A");
    EXPECT_EQ(file.state(), RS_LOADED_ACTIVE);
}

// The rewritten record is a deleted one on purpose: a rewrite that put 'c' in front, as an append
// does, would bring it back to life unnoticed.
TEST_F(RecordFileMoves, RewriteReplacesTheFieldsOfTheRecordReadAndKeepsItsStatus) {
    open_with(rec('c', "A") + rec('d', "B") + rec('c', "C"));
    ASSERT_EQ(file.rewind(RF_READ), RF_OK);
    ASSERT_EQ(file.next(), RF_OK);
    file.put_field(1, "Bob");
    EXPECT_EQ(file.save(RF_REWRITE), RF_OK);
    EXPECT_EQ(file.state(), RS_LOADED_DELETED);
    EXPECT_EQ(file.next(), RF_OK);  // the cursor stayed behind the rewritten record
    EXPECT_EQ(name(), "C");
    EXPECT_EQ(closed_bytes(), rec('c', "A") + rec('d', "Bob") + rec('c', "C"));
}

// Both calls refuse when the record already has the status asked for, so RF_ERROR here can mean
// that there was nothing to change.
TEST_F(RecordFileMoves, MarkAndRecallChangeOnlyTheStatusByte) {
    open_with(rec('c', "A") + rec('c', "B"));
    ASSERT_EQ(file.rewind(RF_READ), RF_OK);
    EXPECT_EQ(file.recall(), RF_ERROR);  // active already
    EXPECT_EQ(file.mark_deleted(), RF_OK);
    EXPECT_EQ(file.state(), RS_LOADED_DELETED);
    EXPECT_EQ(file.mark_deleted(), RF_ERROR);  // deleted already: cursor still behind it
    EXPECT_EQ(file.next(), RF_OK);
    EXPECT_EQ(name(), "B");
    EXPECT_EQ(file.previous(), RF_OK);
    // A is read from the file again by previous(), so this state comes from the status byte
    // written above and not from what the handle remembered.
    EXPECT_EQ(file.state(), RS_LOADED_DELETED);
    EXPECT_EQ(file.recall(), RF_OK);
    EXPECT_EQ(file.state(), RS_LOADED_ACTIVE);
    EXPECT_EQ(file.mark_deleted(), RF_OK);
    EXPECT_EQ(file.record_count(), 2);  // deleted records count
    EXPECT_EQ(closed_bytes(), rec('d', "A") + rec('c', "B"));
}

TEST_F(RecordFileMoves, RecordOperationsRefuseWhenNoRecordWasRead) {
    // After each of these the cursor does not lie behind a record that the caller read, so
    // nothing may be rewritten, marked or stepped back from.
    struct Setup {
        const char* name;
        std::function<void(RecordFile&)> run;
    };
    const Setup setups[] = {
        {"rewind no read", [](RecordFile& f) { f.rewind(RF_NO_READ); }},
        {"skip no read after a read",
         [](RecordFile& f) {
             f.rewind(RF_READ);
             // This leaves the cursor at byte 7, exactly where reading A had put it. The position
             // alone thus cannot tell whether a record was read; the handle has to know that its
             // latest move read nothing.
             f.skip(RF_NO_READ, 1);
         }},
        {"last no read", [](RecordFile& f) { f.last(RF_NO_READ); }},
        {"find no read", [](RecordFile& f) { f.find(RF_NO_READ, 1, "C", RF_EXACT_CASE, 1); }},
        {"sort no read",
         [](RecordFile& f) {
             f.rewind(RF_READ);
             f.sort(RF_NO_READ, 1, 0, 0, RF_DESCENDING);
         }},
        {"reopened after a read",
         [](RecordFile& f) {
             // The record read before the close must not count after the reopening, even though
             // file and layout are the same.
             f.rewind(RF_READ);
             f.close();
             f.open(kName);
             f.define_fields(RF_NO_READ, 2, 4, 2);
         }},
    };
    struct Op {
        const char* name;
        std::int16_t (*run)(RecordFile&);
    };
    const Op ops[] = {
        {"save rewrite", [](RecordFile& f) { return f.save(RF_REWRITE); }},
        {"mark_deleted", [](RecordFile& f) { return f.mark_deleted(); }},
        {"recall", [](RecordFile& f) { return f.recall(); }},
        {"previous", [](RecordFile& f) { return f.previous(); }},
    };
    // Active, deleted and damaged records are mixed so that a mark or a recall that wrongly went
    // ahead would find a status it could change.
    const std::string bytes = rec('c', "A") + rec('d', "B") + rec('x', "C") + rec('c', "D");
    for (const Setup& setup : setups) {
        open_with(bytes);
        setup.run(file);
        // The setup runs once by itself to learn what it does to the file. The descending sort
        // reorders the records even with RF_NO_READ, so the original bytes would be the wrong
        // thing to compare with.
        const std::string after_setup = closed_bytes();  // a sort reorders the file
        for (const Op& op : ops) {
            SCOPED_TRACE(testing::Message() << op.name << " after " << setup.name);
            open_with(bytes);
            setup.run(file);
            // No record has this name, so a rewrite that wrongly went through would show up in the
            // bytes.
            file.put_field(1, "ZZZZ");
            EXPECT_EQ(op.run(file), RF_ERROR);
            EXPECT_EQ(closed_bytes(), after_setup);
        }
    }
}

// A record whose status byte is damaged is read (its bytes in the buffer, the cursor behind it)
// although next() reports it: marking it deleted or active replaces the status, a rewrite
// keeps it, and previous() steps back from it.
TEST_F(RecordFileMoves, TheOperationsOnTheRecordJustReadActOnADamagedOne) {
    struct Case {
        const char* name;
        std::int16_t (*run)(RecordFile&);
        std::string after;
        RecordState state;
    };
    const std::string a = rec('c', "A");
    const std::string d = rec('c', "D");
    // Before each of these runs state() is still RS_LOADED_ACTIVE, left from A. recall() succeeds
    // all the same, though it refuses a record that really is active, so the refusal must go by
    // the status of the record itself. The rewrite changes no state, which is why its row still
    // expects A's.
    const Case cases[] = {
        {"mark_deleted", [](RecordFile& f) { return f.mark_deleted(); }, a + rec('d', "C") + d,
         RS_LOADED_DELETED},
        {"recall", [](RecordFile& f) { return f.recall(); }, a + rec('c', "C") + d,
         RS_LOADED_ACTIVE},
        {"save rewrite",
         [](RecordFile& f) {
             f.put_field(1, "Z");
             return f.save(RF_REWRITE);
         },
         a + rec('x', "Z") + d, RS_LOADED_ACTIVE},
        {"previous", [](RecordFile& f) { return f.previous(); }, a + rec('x', "C") + d,
         RS_LOADED_ACTIVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_with(a + rec('x', "C") + d);
        ASSERT_EQ(file.rewind(RF_READ), RF_OK);
        EXPECT_EQ(file.next(), RF_ERROR);  // the damaged record C
        EXPECT_EQ(name(), "C");
        EXPECT_EQ(c.run(file), RF_OK);
        EXPECT_EQ(file.state(), c.state);
        // Only previous() loads another record; the other three act on C in place.
        if (std::string_view(c.name) == "previous") {
            EXPECT_EQ(name(), "A");
        }
        EXPECT_EQ(closed_bytes(), c.after);
    }
}

// What a save, a mark or a recall wrote is in the file (read by another stream) as soon as it
// returns: a process killed then loses nothing.
TEST_F(RecordFileMoves, EveryWriteIsInTheFileWhenItReturns) {
    open_with(rec('c', "A"));
    file.put_field(1, "B");
    file.put_field(2, "t");
    ASSERT_EQ(file.save(RF_APPEND), RF_OK);
    EXPECT_EQ(read_bytes(kName), rec('c', "A") + rec('c', "B"));
    // A record just appended counts as the record just read: it can be marked, recalled and
    // rewritten with no move in between.
    ASSERT_EQ(file.mark_deleted(), RF_OK);
    EXPECT_EQ(read_bytes(kName), rec('c', "A") + rec('d', "B"));
    ASSERT_EQ(file.recall(), RF_OK);
    EXPECT_EQ(read_bytes(kName), rec('c', "A") + rec('c', "B"));
    file.put_field(1, "C");
    ASSERT_EQ(file.save(RF_REWRITE), RF_OK);
    EXPECT_EQ(read_bytes(kName), rec('c', "A") + rec('c', "C"));
    EXPECT_EQ(file.previous(), RF_OK);  // the stream reads on after its writes
    EXPECT_EQ(name(), "A");
}

// A failing flush is a failing write.
TEST_F(RecordFileMoves, AWriteThatCannotBeFlushedFails) {
    const std::string bytes = rec('c', "A");
    // The unary plus turns each lambda into a plain function pointer. Without it the three would
    // have different types and could not share one braced list.
    for (const auto run : {+[](RecordFile& f) { return f.save(RF_APPEND); },
                           +[](RecordFile& f) { return f.save(RF_REWRITE); },
                           +[](RecordFile& f) { return f.mark_deleted(); }}) {
        open_with(bytes);
        ASSERT_EQ(file.rewind(RF_READ), RF_OK);
        // The n-th file operation is made to fail, with n growing until the one hit is the flush.
        // Reads and writes that fail earlier are passed over here, as only the flush is being
        // tested.
        for (int n = 1;; ++n) {
            layer.fail_at(n);
            const std::int16_t result = run(file);
            const std::string failed = layer.failed();
            // Failures are switched off before the rewind below, which has to succeed.
            layer.fail_at(0);
            if (failed == "flush") {
                EXPECT_EQ(result, RF_ERROR);
                break;
            }
            // An empty name means the call finished before reaching operation n, so it never
            // flushed. Stopping here also keeps the loop from running for ever.
            ASSERT_FALSE(failed.empty()) << "no flush";
            // Reads A again, because after a failed attempt the rewrite and the mark need a record
            // just read to act on.
            ASSERT_EQ(file.rewind(RF_READ), RF_OK);
        }
        file.close();
    }
}

TEST_F(RecordFileMoves, AFileShorterThanOneRecordHoldsNone) {
    // The sizes are 0, 1 and 6 bytes, the last being one short of a record. Its length is given
    // explicitly because the string would otherwise end at the first NUL, after three bytes.
    for (const std::string& bytes : {std::string(), std::string("c"), std::string("cAB\0t\0", 6)}) {
        SCOPED_TRACE(bytes.size());
        open_with(bytes);
        EXPECT_EQ(file.is_empty(), RF_ERROR);
        EXPECT_EQ(file.record_count(), 0);
        EXPECT_EQ(file.next(), RF_ERROR);
    }
    // Eight bytes hold one whole record and one byte over; the extra byte does not matter.
    open_with(rec('c', "A") + "c");
    EXPECT_EQ(file.is_empty(), RF_OK);
}

TEST_F(RecordFileMoves, ACutOffTailIsNeverTakenForARecord) {
    const std::string whole = rec('c', "A") + rec('c', "B");
    // 17 bytes: two records of 7 and a tail of 3. The count rounds down, 17 / 7 = 2, and the last
    // record is number 1, at byte 7, not the last 7 bytes of the file.
    open_with(whole + "cXY");
    EXPECT_EQ(file.record_count(), 2);
    EXPECT_EQ(file.last(RF_READ), RF_OK);
    EXPECT_EQ(name(), "B");
    EXPECT_EQ(file.next(), RF_ERROR);  // the tail is too short to read
    // Only the name is set; the tag "t" in the appended record is still the one loaded with B.
    file.put_field(1, "C");
    // The record goes to byte 14, where the tail begins, and not to the end at 17, where it would
    // be out of step with the 7-byte grid. Its 7 bytes cover the 3 of the tail, so the file ends
    // at 21 bytes, three whole records.
    EXPECT_EQ(file.save(RF_APPEND), RF_OK);  // over the tail
    EXPECT_EQ(file.record_count(), 3);
    EXPECT_EQ(file.previous(), RF_OK);
    EXPECT_EQ(name(), "B");
    EXPECT_EQ(closed_bytes(), whole + rec('c', "C"));
}

}  // namespace

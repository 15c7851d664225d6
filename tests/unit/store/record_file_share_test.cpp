// Two handles on one file (as two programs at once), and a file that may only be read.
#include <gtest/gtest.h>

#include <chrono>

#include "store/record_file.h"
#include "store_test_support.h"

namespace {

std::string rec(char status, std::string_view name) { return small_record(status, name); }

std::string field_text_of(const RecordFile& f) {
    char name[4];
    f.get_field(1, name);
    return std::string(name, value_length(name, sizeof name));
}

class RecordFileShare : public SmallRecordFileTest {
protected:
    // A second handle on the same file, as another program has it.
    void open_other() {
        ASSERT_EQ(other.open(kName), RF_OK);
        ASSERT_EQ(other.define_fields(RF_NO_READ, 2, 4, 2), RF_OK);
    }
    static void put(RecordFile& f, const char* name) {
        f.put_field(1, name);
        f.put_field(2, "t");
    }
    RecordFile other;
};

// Both append: the later one goes behind the earlier one's record, not over it.
TEST_F(RecordFileShare, AppendsOfTwoHandlesBothStay) {
    open_with(rec('c', "A"));
    open_other();
    put(file, "B");
    ASSERT_EQ(file.save(RF_APPEND), RF_OK);
    put(other, "C");
    ASSERT_EQ(other.save(RF_APPEND), RF_OK);
    EXPECT_EQ(other.previous(), RF_OK);
    EXPECT_EQ(field_text_of(other), "B");
    other.close();
    EXPECT_EQ(closed_bytes(), rec('c', "A") + rec('c', "B") + rec('c', "C"));
}

// One packs (or sorts): the other's writes never go to the file that was replaced. Its next
// write that depends on the record it read is refused, and it goes on with the new file.
TEST_F(RecordFileShare, AHandleNeverWritesToAReplacedFile) {
    for (const bool sorting : {false, true}) {
        SCOPED_TRACE(sorting ? "sort" : "pack");
        open_with(rec('c', "B") + rec('d', "X") + rec('c', "A"));
        open_other();
        ASSERT_EQ(other.rewind(RF_READ), RF_OK);
        ASSERT_EQ(sorting ? file.sort(RF_NO_READ, 1, 0, 0, RF_ASCENDING) : file.pack(RF_NO_READ),
                  RF_OK);
        const std::string replaced =
            sorting ? rec('c', "A") + rec('c', "B") + rec('d', "X") : rec('c', "B") + rec('c', "A");
        put(other, "C");
        EXPECT_EQ(other.save(RF_REWRITE), RF_ERROR);  // the record read is not where it was
        EXPECT_EQ(other.write_refusal(), WR_REPLACED);
        EXPECT_EQ(other.state(), RS_POSITIONED);
        EXPECT_EQ(other.mark_deleted(), RF_ERROR);  // nothing loaded from the new file yet
        EXPECT_EQ(read_bytes(kName), replaced);
        put(other, "C");
        EXPECT_EQ(other.save(RF_APPEND), RF_OK);
        EXPECT_EQ(other.write_refusal(), WR_NONE);
        other.close();
        EXPECT_EQ(closed_bytes(), replaced + rec('c', "C"));
    }
}

// An append depends on no position: after another handle's pack or sort it goes on into the
// new file at once, behind its records, and nothing is refused.
TEST_F(RecordFileShare, AnAppendAfterAReplacementGoesIntoTheNewFile) {
    for (const bool sorting : {false, true}) {
        SCOPED_TRACE(sorting ? "sort" : "pack");
        open_with(rec('c', "B") + rec('d', "X") + rec('c', "A"));
        open_other();
        ASSERT_EQ(other.rewind(RF_READ), RF_OK);
        ASSERT_EQ(sorting ? file.sort(RF_NO_READ, 1, 0, 0, RF_ASCENDING) : file.pack(RF_NO_READ),
                  RF_OK);
        const std::string replaced =
            sorting ? rec('c', "A") + rec('c', "B") + rec('d', "X") : rec('c', "B") + rec('c', "A");
        put(other, "C");
        EXPECT_EQ(other.save(RF_APPEND), RF_OK);
        EXPECT_EQ(other.write_refusal(), WR_NONE);
        EXPECT_EQ(other.state(), RS_LOADED_ACTIVE);
        EXPECT_EQ(other.record_count(), sorting ? 4 : 3);
        other.close();
        EXPECT_EQ(closed_bytes(), replaced + rec('c', "C"));
    }
}

// A pack or sort done under a held lock keeps the file locked: the new file is the holder's
// from the rename on, and a second handle's writes are refused until the holder gives it up.
TEST_F(RecordFileShare, ALockHeldAcrossAPackHoldsTheNewFile) {
    for (const bool sorting : {false, true}) {
        SCOPED_TRACE(sorting ? "sort" : "pack");
        open_with(rec('c', "B") + rec('d', "X") + rec('c', "A"));
        ASSERT_EQ(file.lock(), RF_OK);
        ASSERT_EQ(sorting ? file.sort(RF_NO_READ, 1, 0, 0, RF_ASCENDING) : file.pack(RF_NO_READ),
                  RF_OK);
        const std::string replaced = read_bytes(kName);
        open_other();
        put(other, "C");
        EXPECT_EQ(other.save(RF_APPEND), RF_ERROR);
        EXPECT_EQ(other.write_refusal(), WR_BUSY);
        EXPECT_EQ(read_bytes(kName), replaced);
        put(file, "D");
        EXPECT_EQ(file.save(RF_APPEND), RF_OK);  // the holder writes on
        EXPECT_EQ(file.unlock(), RF_OK);
        put(other, "C");
        EXPECT_EQ(other.save(RF_APPEND), RF_OK);
        other.close();
        EXPECT_EQ(closed_bytes(), replaced + rec('c', "D") + rec('c', "C"));
    }
}

// While one handle holds the lock, the other's writes wait a short time, then are refused and
// change nothing; once the lock is given up they go through.
TEST_F(RecordFileShare, AWriteWhileAnotherHoldsTheFileIsRefused) {
    const std::string bytes = rec('c', "A");
    open_with(bytes);
    open_other();
    ASSERT_EQ(other.rewind(RF_READ), RF_OK);
    ASSERT_EQ(file.lock(), RF_OK);
    const auto start = std::chrono::steady_clock::now();
    put(other, "B");
    EXPECT_EQ(other.save(RF_APPEND), RF_ERROR);
    EXPECT_EQ(other.write_refusal(), WR_BUSY);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(other.pack(RF_NO_READ), RF_ERROR);
    EXPECT_EQ(read_bytes(kName), bytes);
    // The holder itself writes on, and may nest.
    ASSERT_EQ(file.lock(), RF_OK);
    put(file, "C");
    EXPECT_EQ(file.save(RF_APPEND), RF_OK);
    EXPECT_EQ(file.unlock(), RF_OK);
    EXPECT_EQ(file.unlock(), RF_OK);
    EXPECT_EQ(file.unlock(), RF_ERROR);  // none held
    put(other, "B");
    EXPECT_EQ(other.save(RF_APPEND), RF_OK);
    other.close();
    EXPECT_EQ(closed_bytes(), bytes + rec('c', "C") + rec('c', "B"));
}

// A file that can be opened for reading only is read; every write is refused and the file
// stays as it was.
TEST_F(RecordFileShare, AReadOnlyFileIsReadAndNeverWritten) {
    const std::string bytes = rec('c', "A") + rec('d', "B");
    write_bytes(kName, bytes);
    layer.refuse_update(true);
    ASSERT_EQ(file.open(kName), RF_OK);
    ASSERT_EQ(file.define_fields(RF_READ, 2, 4, 2), RF_OK);
    EXPECT_TRUE(file.read_only());
    EXPECT_EQ(name(), "A");
    struct Case {
        const char* name;
        std::int16_t (*run)(RecordFile&);
    };
    const Case writes[] = {
        {"append", [](RecordFile& f) { return f.save(RF_APPEND); }},
        {"rewrite", [](RecordFile& f) { return f.save(RF_REWRITE); }},
        {"mark_deleted", [](RecordFile& f) { return f.mark_deleted(); }},
        {"pack", [](RecordFile& f) { return f.pack(RF_NO_READ); }},
        {"sort", [](RecordFile& f) { return f.sort(RF_NO_READ, 1, 0, 0, RF_DESCENDING); }},
        {"lock", [](RecordFile& f) { return f.lock(); }},
    };
    for (const Case& c : writes) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(file.rewind(RF_READ), RF_OK);
        EXPECT_EQ(c.run(file), RF_ERROR);
        EXPECT_EQ(file.write_refusal(), WR_READ_ONLY);
    }
    EXPECT_EQ(file.next(), RF_OK);  // still read
    EXPECT_EQ(name(), "B");
    EXPECT_EQ(closed_bytes(), bytes);
}

}  // namespace

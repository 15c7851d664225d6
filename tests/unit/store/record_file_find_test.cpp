// Best-match find: scores, the tie-break, exactness, and the walk of field 8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/data_files.h"
#include "store/record_file.h"
#include "store_test_support.h"

namespace {

// Pins down which record RecordFile::find() picks and what its result says about that record.
// open_with() writes a small file, opens it and defines its two fields; find() then searches field
// 1, and loaded() reads the tag in field 2 to tell which record came in. A successful search also
// sets the place where an RF_CONTINUE search goes on, so the order of the find calls within a test
// matters. The last test walks an entry file through a RecordFile and a field layout of its own.
constexpr char kName[] = "find.dat";
constexpr std::size_t kWidth = 16;  // field 1; field 2 is a 2-byte tag telling records apart

class RecordFileFind : public ::testing::Test {
protected:
    // Records with these values in field 1 and their index as the tag, all active unless a
    // status is given.
    void open_with(const std::vector<std::string>& values, const std::string& statuses = "") {
        std::string bytes;
        for (std::size_t k = 0; k < values.size(); ++k) {
            // A status string shorter than the list of values leaves the rest active: "cd" with
            // three values gives active, deleted, active.
            const char status = k < statuses.size() ? statuses[k] : RECORD_ACTIVE;
            bytes += disk_record(status, {values[k], std::to_string(k)}, {kWidth, 2});
        }
        write_bytes(kName, bytes);
        // A failing ASSERT ends this helper but not the test that called it, which runs on with a
        // file that is not ready.
        ASSERT_EQ(file.open(kName), RF_OK);
        ASSERT_EQ(file.define_fields(RF_NO_READ, 2, kWidth, 2), RF_OK);
    }
    // Index of the record loaded, from its tag.
    int loaded() const {
        // There is no room for a terminator and a two-digit index fills the buffer, so
        // value_length() has to bound the text.
        char tag[2];
        file.get_field(2, tag);
        return std::stoi(std::string(tag, value_length(tag, 2)));
    }
    std::int16_t find(const char* key, std::int16_t start = RF_FROM_START,
                      std::int16_t case_mode = RF_EXACT_CASE) {
        return file.find(RF_READ, 1, key, case_mode, start);
    }

    // Declared before file, so it is constructed first and destroyed last.
    ScratchCurrentDirectory dir;
    RecordFile file;
};

TEST_F(RecordFileFind, ScoresCountAgreeingPositions) {
    // A value V scores S exactly when it wins a tie against a value scoring S (the key's first
    // S characters, behind V) and loses against one scoring S + 1.
    struct Case {
        std::string key;
        std::string value;
        std::size_t score;
    };
    // Agreement is counted position by position and goes on behind a mismatch: AXCX against ABCD
    // agrees at positions 0 and 2 and scores 2. BC against ABC is shifted by one place and scores
    // 0.
    const Case cases[] = {
        {"XBC", "ABC", 2},    {"ABCD", "ABC", 3},  {"BC", "ABC", 0},  {"ABC", "ABC", 3},
        {"ABC", "ABCDEF", 3}, {"AXCX", "ABCD", 2}, {"abc", "ABC", 0}, {"Word", "Word Perfect", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " value " << c.value);
        // Shows that the score is at least S. For key XBC the file holds ABC and XB, both scoring
        // 2, and the tie goes to record 0; if ABC scored 1, record 1 would win.
        open_with({c.value, c.key.substr(0, c.score)});
        find(c.key.c_str());
        EXPECT_EQ(loaded(), 0) << "scores below " << c.score;
        file.close();
        // Shows that the score is at most S: ABC now stands against XBC, 2 against 3, and record 1
        // wins. A score as high as the key is long leaves no longer prefix to lose against.
        if (c.score < c.key.size()) {
            open_with({c.value, c.key.substr(0, c.score + 1)});
            find(c.key.c_str());
            EXPECT_EQ(loaded(), 1) << "scores above " << c.score;
            file.close();
        }
    }
}

TEST_F(RecordFileFind, FindsTheFirstBestRecordAndTellsWhetherItIsExact) {
    struct Case {
        const char* name;
        std::vector<std::string> values;
        const char* key;
        std::int16_t case_mode;
        std::int16_t result;
        int found;
    };
    // The scores decide the record and a comparison of the whole value decides the result. Wxrd,
    // Word and Wo score 3, 4 and 2 against Word, so record 1 wins; XXCD, AB and ABC score 2, 2 and
    // 3 against ABCD, so record 2 wins without being exact. An empty key gives RF_OK although the
    // value it lands on is not empty.
    const Case cases[] = {
        {"the earlier of two that begin with the key",
         {"Word Perfect", "Word"},
         "Word",
         RF_EXACT_CASE,
         RF_NOT_EXACT,
         0},
        {"the exact one first", {"Word", "Word Perfect"}, "Word", RF_EXACT_CASE, RF_OK, 0},
        {"equal values", {"Edit", "Edit"}, "Edit", RF_EXACT_CASE, RF_OK, 0},
        {"the higher score later", {"Wxrd", "Word", "Wo"}, "Word", RF_EXACT_CASE, RF_OK, 1},
        {"a short value scores only its own positions",
         {"XXCD", "AB", "ABC"},
         "ABCD",
         RF_EXACT_CASE,
         RF_NOT_EXACT,
         2},
        {"a value as wide as the field",
         {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNO"},
         "ABCDEFGHIJKLMNOP",
         RF_EXACT_CASE,
         RF_OK,
         0},
        {"a key longer than the field",
         {"ABCDEFGHIJKLMNOP"},
         "ABCDEFGHIJKLMNOPQ",
         RF_EXACT_CASE,
         RF_NOT_EXACT,
         0},
        {"an empty key lands on the first record", {"A", "B"}, "", RF_EXACT_CASE, RF_OK, 0},
        {"nothing agrees", {"A", "B"}, "Z", RF_EXACT_CASE, RF_NOT_EXACT, 0},
        {"case ignored for the score, kept for exactness",
         {"XYZ", "ABC"},
         "abc",
         RF_IGNORE_CASE,
         RF_NOT_EXACT,
         1},
        {"case ignored, same case", {"XYZ", "abc"}, "abc", RF_IGNORE_CASE, RF_OK, 1},
        {"case kept", {"ABC", "abX"}, "abc", RF_EXACT_CASE, RF_NOT_EXACT, 1},
        {"any other case mode keeps case", {"ABC", "abX"}, "abc", 7, RF_NOT_EXACT, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_with(c.values);
        EXPECT_EQ(find(c.key, RF_FROM_START, c.case_mode), c.result);
        EXPECT_EQ(loaded(), c.found);
        EXPECT_EQ(file.state(), RS_LOADED_ACTIVE);
        file.close();
    }
}

TEST_F(RecordFileFind, AKeyOfAnyLengthStaysInItsBuffer) {
    open_with({"AAAA", "AAAAAAAAAAAAAAAA"});
    const std::string key(1000, 'A');
    // The values score 4 and 16, so record 1 wins; it is not exact, as the key goes on behind the
    // 16 bytes of the field.
    EXPECT_EQ(find(key.c_str()), RF_NOT_EXACT);
    EXPECT_EQ(loaded(), 1);
}

TEST_F(RecordFileFind, ADeletedRecordIsFoundLikeAnyOther) {
    open_with({"Other", "Games"}, "cd");
    EXPECT_EQ(find("Games"), RF_OK);
    EXPECT_EQ(loaded(), 1);
    EXPECT_EQ(file.state(), RS_LOADED_DELETED);
}

TEST_F(RecordFileFind, NoReadOnlyPositionsOnTheRecordFound) {
    open_with({"A", "B", "C"});
    EXPECT_EQ(file.find(RF_NO_READ, 1, "B", RF_EXACT_CASE, RF_FROM_START), RF_OK);
    EXPECT_EQ(file.state(), RS_POSITIONED);
    // The cursor stands before the record found, so next() reads B itself and not C.
    EXPECT_EQ(file.next(), RF_OK);
    EXPECT_EQ(loaded(), 1);
    // Any read mode but RF_READ only positions.
    EXPECT_EQ(file.find(5, 1, "C", RF_EXACT_CASE, RF_FROM_START), RF_OK);
    EXPECT_EQ(file.state(), RS_POSITIONED);
}

TEST_F(RecordFileFind, FailuresLeaveTheContinuationAsItWas) {
    open_with({"A", "B", "C"}, "cxc");
    // With two fields defined, 0 and 3 are the nearest numbers outside the valid range.
    EXPECT_EQ(file.find(RF_READ, 0, "A", RF_EXACT_CASE, RF_FROM_START), RF_ERROR);
    EXPECT_EQ(file.find(RF_READ, 3, "A", RF_EXACT_CASE, RF_FROM_START), RF_ERROR);
    EXPECT_EQ(find("A"), RF_OK);
    EXPECT_EQ(find("B"), RF_ERROR);            // the record found is damaged
    // The damaged B takes part in this search but scores 0 against 1 for C; damage makes a find
    // fail when the damaged record is the winner.
    EXPECT_EQ(find("C", RF_CONTINUE), RF_OK);  // still behind A: searches B and C
    EXPECT_EQ(loaded(), 2);
    EXPECT_EQ(find("C", RF_CONTINUE), RF_ERROR);  // nothing left
}

TEST_F(RecordFileFind, AContinuedSearchBeyondTheEndLandsOnTheFirstRecord) {
    open_with({"A", "B", "C"}, "ccd");
    EXPECT_EQ(find("C"), RF_OK);
    // The search would go on at record 3, but without the deleted C two records are left. A start
    // beyond the end falls back to record 0, whereas a start exactly at the end gives RF_ERROR, as
    // in the test above.
    ASSERT_EQ(file.pack(RF_NO_READ), RF_OK);  // the file shrank behind the record found
    EXPECT_EQ(find("B", RF_CONTINUE), RF_NOT_EXACT);
    EXPECT_EQ(loaded(), 0);
}

// The walk of the sub-menu records: "Y" in field 8 from the start, then continued while the
// result is RF_OK.
TEST_F(RecordFileFind, TheFieldEightWalk) {
    struct Step {
        std::int16_t result;
        int found;  // -1: no record
    };
    struct Case {
        std::vector<std::string> flags;
        std::vector<Step> steps;
    };
    // The walk can end in two ways. With Y, N, N the second search still has records 1 and 2 to
    // look at, both score 0, and it lands on record 0 with RF_NOT_EXACT. With a Y in the last
    // record nothing is left to search and the result is RF_ERROR.
    const Case cases[] = {
        {{"N", "Y", "N", "Y"}, {{RF_OK, 1}, {RF_OK, 3}, {RF_ERROR, -1}}},
        {{"Y", "N", "N"}, {{RF_OK, 0}, {RF_NOT_EXACT, 0}}},
        {{"N", "N"}, {{RF_NOT_EXACT, 0}}},
        {{"Y"}, {{RF_OK, 0}, {RF_ERROR, -1}}},
        {{"Y", "Y", "Y"}, {{RF_OK, 0}, {RF_OK, 1}, {RF_OK, 2}, {RF_ERROR, -1}}},
    };
    for (const Case& c : cases) {
        std::string flags;
        std::string bytes;
        for (std::size_t k = 0; k < c.flags.size(); ++k) {
            flags += c.flags[k];
            // Field 1 holds the record's index and field 8 the flag. The widths must match the
            // layout of define_entry_fields(), or the search would compare the wrong bytes.
            bytes += disk_record(RECORD_ACTIVE,
                                 {std::to_string(k), "", "", "", "", "", "MAIN", c.flags[k]},
                                 {36, 3, 65, 13, 41, 11, 94, 2});
        }
        SCOPED_TRACE("flags " + flags);
        write_bytes(ENTRY_FILE_NAME, bytes);
        RecordFile entries;
        ASSERT_EQ(entries.open(ENTRY_FILE_NAME), RF_OK);
        ASSERT_EQ(define_entry_fields(entries, RF_NO_READ), RF_OK);
        std::int16_t start = RF_FROM_START;
        for (const Step& step : c.steps) {
            const std::int16_t result =
                entries.find(RF_READ, MenuEntryRecord::is_menu, "Y", RF_EXACT_CASE, start);
            EXPECT_EQ(result, step.result);
            if (step.found >= 0) {
                EXPECT_EQ(field_text(entries, 1), std::to_string(step.found));
            }
            start = RF_CONTINUE;
        }
        entries.close();
    }
}

}  // namespace

// Opening, defining the layout, and putting and getting fields.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "store/record_file.h"
#include "store_test_support.h"

namespace {

constexpr char kName[] = "fields.dat";

class RecordFileFields : public ::testing::Test {
protected:
    // The settings layout, widths 3, 2, 2, 3, over one record whose bytes show every left-over.
    void open_with_record(const std::string& fields) {
        // The lead byte "c" marks a good record; `fields` supplies the ten bytes behind it.
        // "xyzpqrstuv" splits into "xyz", "pq", "rs" and "tuv".
        write_bytes(kName, "c" + fields);
        ASSERT_EQ(file.open(kName), RF_OK);
        ASSERT_EQ(file.define_fields(RF_READ, 4, 3, 2, 2, 3), RF_OK);
        ASSERT_EQ(file.state(), RS_LOADED_ACTIVE);
    }
    std::string buffer() const {
        std::string bytes;
        for (std::int16_t field = 1; field <= 4; ++field) {
            // get_field fills exactly the width and adds no NUL, so the string is sized to the
            // width. A "#" left in the result would show a byte that was not copied.
            std::string value(file.field_width(field), '#');
            EXPECT_EQ(file.get_field(field, value.data()), RF_OK);
            bytes += value;
        }
        return bytes;
    }

    ScratchCurrentDirectory dir;
    RecordFile file;
};

TEST_F(RecordFileFields, OpenCreatesAMissingFileEmpty) {
    ASSERT_EQ(file.open(kName), RF_OK);
    EXPECT_TRUE(file_exists(kName));
    EXPECT_EQ(std::filesystem::file_size(kName), 0u);
    ASSERT_EQ(file.define_fields(RF_READ, 4, 3, 2, 2, 3), RF_OK);
    // Defining with RF_READ succeeds without a record to read, so callers have to look at the
    // state.
    EXPECT_EQ(file.state(), RS_FILE_EMPTY);
    EXPECT_EQ(file.is_empty(), RF_ERROR);
    EXPECT_EQ(file.record_count(), 0);
    EXPECT_EQ(file.at_end(), 1);
}

TEST_F(RecordFileFields, OpenKeepsAnExistingFile) {
    const std::string bytes = "cabcdefghijdklmnopqrst";
    write_bytes(kName, bytes);
    ASSERT_EQ(file.open(kName), RF_OK);
    ASSERT_EQ(file.define_fields(RF_NO_READ, 4, 3, 2, 2, 3), RF_OK);
    EXPECT_EQ(file.state(), RS_POSITIONED);
    // Two records of 11 bytes each. The second begins with "d" and not "c", and is counted all the
    // same.
    EXPECT_EQ(file.record_count(), 2);
    EXPECT_EQ(file.close(), RF_OK);
    EXPECT_EQ(read_bytes(kName), bytes);
}

TEST_F(RecordFileFields, OpenOfADirectoryFails) {
    std::filesystem::create_directory("folder");
    EXPECT_EQ(file.open("folder"), RF_ERROR);
    // The failed open must not have replaced the directory with an empty file either.
    EXPECT_TRUE(std::filesystem::is_directory("folder"));
}

TEST_F(RecordFileFields, DefineReadsTheFirstRecordButNotADamagedOne) {
    write_bytes(kName, "xabcdefghij");
    ASSERT_EQ(file.open(kName), RF_OK);
    ASSERT_EQ(file.define_fields(RF_NO_READ, 4, 3, 2, 2, 3), RF_OK);
    // Puts the handle back at the start, so that the define below meets the damaged first record.
    ASSERT_EQ(file.rewind(RF_NO_READ), RF_OK);
    // Not loading the record is no error: the result is RF_OK, and only the state tells the
    // difference.
    EXPECT_EQ(file.define_fields(RF_READ, 4, 3, 2, 2, 3), RF_OK);
    EXPECT_EQ(file.state(), RS_POSITIONED);  // the damaged record was not loaded
}

TEST_F(RecordFileFields, BadLayoutsAreRefusedAndLeaveNoLayout) {
    struct Case {
        const char* name;
        // define_fields takes a variable number of widths, so each case carries its own call. The
        // lambdas capture nothing and thus convert to plain function pointers.
        std::int16_t (*define)(RecordFile&);
    };
    // The count has to equal the number of widths passed, so one too many and one too few are both
    // tried. In the last case each width is under the limit, but together they come to 70000.
    const Case cases[] = {
        {"read mode 2", [](RecordFile& f) { return f.define_fields(2, 2, 3, 4); }},
        {"read mode -1", [](RecordFile& f) { return f.define_fields(-1, 2, 3, 4); }},
        {"no field", [](RecordFile& f) { return f.define_fields(RF_NO_READ, 0); }},
        {"count above the widths",
         [](RecordFile& f) { return f.define_fields(RF_NO_READ, 3, 3, 4); }},
        {"count below the widths",
         [](RecordFile& f) { return f.define_fields(RF_NO_READ, 1, 3, 4); }},
        {"width 0", [](RecordFile& f) { return f.define_fields(RF_NO_READ, 2, 3, 0); }},
        {"negative width", [](RecordFile& f) { return f.define_fields(RF_NO_READ, 2, -3, 4); }},
        {"record above 65535 bytes",
         [](RecordFile& f) { return f.define_fields(RF_NO_READ, 2, 40000, 30000); }},
    };
    write_bytes(kName, "cabcdefghij");
    ASSERT_EQ(file.open(kName), RF_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A good layout is set before each bad call. The refusals below then show that the failed
        // call dropped the layout, not that there had been none.
        ASSERT_EQ(file.define_fields(RF_NO_READ, 4, 3, 2, 2, 3), RF_OK);
        EXPECT_EQ(c.define(file), RF_ERROR);
        char text[] = "ab";
        EXPECT_EQ(file.put_field(1, text), RF_ERROR);
        EXPECT_EQ(file.field_width(1), 0);
        EXPECT_EQ(file.rewind(RF_READ), RF_ERROR);
        EXPECT_EQ(file.save(RF_APPEND), RF_ERROR);
    }
    EXPECT_EQ(file.close(), RF_OK);
    // The refused RF_APPEND calls left nothing behind in the file.
    EXPECT_EQ(read_bytes(kName), "cabcdefghij");
}

// Defines `count` fields of width 1 each.
template <std::size_t... I>
std::int16_t define_ones(RecordFile& file, std::index_sequence<I...>) {
    // The comma expression turns each index into a 1. For three indices the call becomes
    // define_fields(RF_NO_READ, 3, 1, 1, 1).
    return file.define_fields(RF_NO_READ, static_cast<std::int16_t>(sizeof...(I)),
                              (static_cast<void>(I), 1)...);
}

TEST_F(RecordFileFields, DefineTakesAtMostTheMostFields) {
    ASSERT_EQ(file.open(kName), RF_OK);
    EXPECT_EQ(define_ones(file, std::make_index_sequence<RF_MAX_FIELDS>()), RF_OK);
    EXPECT_EQ(file.field_width(RF_MAX_FIELDS), 1);
    EXPECT_EQ(file.field_width(RF_MAX_FIELDS + 1), 0);
    // One field above the limit is refused, and the layout that had just been accepted goes with
    // it.
    EXPECT_EQ(define_ones(file, std::make_index_sequence<RF_MAX_FIELDS + 1>()), RF_ERROR);
    EXPECT_EQ(file.field_width(1), 0);
}

TEST_F(RecordFileFields, PutFieldCutsAndTerminatesWithinTheField) {
    struct Case {
        std::int16_t field;
        const char* text;
        std::string buffer;       // the record buffer afterwards
        const char* caller_sees;  // the caller's string afterwards
    };
    using namespace std::string_literals;
    // Text as long as the field is stored whole and without a NUL. Shorter text gets a NUL and
    // leaves the old bytes behind it. Longer text is cut to width - 1 and ended with a NUL, and
    // the caller's own string is cut to match: "toolong" in three bytes becomes "to". The s suffix
    // keeps the characters behind an embedded NUL.
    const Case cases[] = {
        {3, "60", "xyzpq60tuv", "60"},    // as wide as the field: no NUL
        {4, "120", "xyzpqrs120", "120"},  // up to the end of the record
        {1, "5", "5\0zpqrstuv"s, "5"},    // NUL, then the old byte
        {1, "", "\0yzpqrstuv"s, ""},
        {2, "abc", "xyza\0rstuv"s, "a"},    // three letters in two bytes
        {1, "abcd", "ab\0pqrstuv"s, "ab"},  // one too long: cut to width - 1
        {4, "toolong", "xyzpqrsto\0"s, "to"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " text \"" << c.text << '"');
        open_with_record("xyzpqrstuv");
        // put_field may shorten the string it is given, so it gets a writable copy; c.text points
        // at a literal.
        std::vector<char> text(c.text, c.text + std::strlen(c.text) + 1);
        EXPECT_EQ(file.put_field(c.field, text.data()), RF_OK);
        EXPECT_EQ(buffer(), c.buffer);
        EXPECT_STREQ(text.data(), c.caller_sees);
        file.close();

        // Starts again from the same bytes, so that what the first call left in the buffer cannot
        // hide a difference in the const variant.
        open_with_record("xyzpqrstuv");
        EXPECT_EQ(file.put_field(c.field, c.text), RF_OK);  // a string that cannot be cut
        EXPECT_EQ(buffer(), c.buffer);
        file.close();
    }
}

TEST_F(RecordFileFields, RewriteStoresThePutBytes) {
    open_with_record("xyzpqrstuv");
    EXPECT_EQ(file.put_field(1, "5"), RF_OK);
    EXPECT_EQ(file.put_field(4, "120"), RF_OK);
    EXPECT_EQ(file.save(RF_REWRITE), RF_OK);
    EXPECT_EQ(file.close(), RF_OK);
    // Field 1 keeps its old third byte "z" behind the NUL, and the untouched fields 2 and 3 are
    // written back as they were read.
    EXPECT_EQ(read_bytes(kName), std::string("c5\0zpqrs120", 11));
}

TEST_F(RecordFileFields, GetFieldCopiesExactlyTheWidth) {
    open_with_record("abc60rs12\0");
    // Longer than the widest field, so that a write past the width would replace a "#".
    char dest[5] = {'#', '#', '#', '#', '#'};
    EXPECT_EQ(file.get_field(2, dest), RF_OK);
    EXPECT_EQ(std::string(dest, 5), "60###");  // two bytes, no terminator added
    EXPECT_EQ(file.get_field(4, dest), RF_OK);
    EXPECT_EQ(std::string(dest, 5), std::string("12\0##", 5));
}

TEST_F(RecordFileFields, FieldNumbersOutOfRangeChangeNothing) {
    // The valid numbers are 1 to 4, so 0 and 5 are the nearest ones outside.
    for (const std::int16_t field : {std::int16_t{0}, std::int16_t{5}, std::int16_t{-1}}) {
        SCOPED_TRACE(testing::Message() << "field " << field);
        open_with_record("xyzpqrstuv");
        // An array and a literal are both passed below, to reach the variant that may cut the
        // caller's string and the one that may not.
        char text[] = "ab";
        char dest[8] = "#######";
        EXPECT_EQ(file.put_field(field, text), RF_ERROR);
        EXPECT_EQ(file.put_field(field, "ab"), RF_ERROR);
        EXPECT_EQ(file.get_field(field, dest), RF_ERROR);
        EXPECT_STREQ(dest, "#######");
        EXPECT_EQ(buffer(), "xyzpqrstuv");
        file.close();
    }
}

TEST_F(RecordFileFields, AClosedHandleRefusesEverything) {
    open_with_record("xyzpqrstuv");
    EXPECT_EQ(file.close(), RF_OK);
    // Closing twice is reported as an error and does not pass silently.
    EXPECT_EQ(file.close(), RF_ERROR);
    char dest[4];
    EXPECT_EQ(file.get_field(1, dest), RF_ERROR);
    EXPECT_EQ(file.put_field(1, "a"), RF_ERROR);
    EXPECT_EQ(file.next(), RF_ERROR);
    EXPECT_EQ(file.save(RF_APPEND), RF_ERROR);
    // A closed handle counts as being at the end, so a loop that runs until at_end stops.
    EXPECT_EQ(file.at_end(), 1);
    // Opened and defined again, it works as before.
    ASSERT_EQ(file.open(kName), RF_OK);
    ASSERT_EQ(file.define_fields(RF_READ, 4, 3, 2, 2, 3), RF_OK);
    EXPECT_EQ(buffer(), "xyzpqrstuv");
}

TEST_F(RecordFileFields, AHandleNeverDefinedRefusesRecordOperations) {
    // The file is open this time and only the layout is missing, which is enough for every call
    // below to be refused.
    ASSERT_EQ(file.open(kName), RF_OK);
    EXPECT_EQ(file.next(), RF_ERROR);
    EXPECT_EQ(file.save(RF_APPEND), RF_ERROR);
    EXPECT_EQ(file.put_field(1, "a"), RF_ERROR);
    EXPECT_EQ(file.find(RF_READ, 1, "a", RF_EXACT_CASE, RF_FROM_START), RF_ERROR);
    EXPECT_EQ(file.sort(RF_NO_READ, 1, 0, 0, RF_ASCENDING), RF_ERROR);
    EXPECT_EQ(file.pack(RF_NO_READ), RF_ERROR);
    // The refused append, sort and pack must not have written anything.
    EXPECT_EQ(std::filesystem::file_size(kName), 0u);
}

}  // namespace

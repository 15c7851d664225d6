// The entry file and the settings file: their bytes, the defaults, and reading values.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "store/data_files.h"
#include "store_test_support.h"

namespace {

// Each test gets its own `dir`, so the bare file names used below start out absent.
class DataFiles : public ::testing::Test {
protected:
    ScratchCurrentDirectory dir;
};

// What the menu program does with the settings file at its start: read the first record, and
// write the defaults when there is none.
void start_menu_program(RecordFile& settings) {
    ASSERT_EQ(settings.open(SETTINGS_FILE_NAME), RF_OK);
    ASSERT_EQ(define_settings_fields(settings, RF_NO_READ), RF_OK);
    // next() fails for an empty file and also for a damaged first record; either way the defaults
    // are appended, and the handle is then on a record that RF_REWRITE can replace.
    if (settings.next() != RF_OK) {
        ASSERT_EQ(put_default_settings(settings), RF_OK);
        ASSERT_EQ(settings.save(RF_APPEND), RF_OK);
    }
}

TEST_F(DataFiles, TheFirstStartInAnEmptyDirectory) {
    RecordFile entries;
    RecordFile settings;
    ASSERT_EQ(entries.open(ENTRY_FILE_NAME), RF_OK);
    ASSERT_EQ(define_entry_fields(entries, RF_NO_READ), RF_OK);
    start_menu_program(settings);
    // A launch: field 2 becomes "I" and the record is rewritten at the exit.
    ASSERT_EQ(settings.put_field(SystemSettingsRecord::opener_flag, "I"), RF_OK);
    ASSERT_EQ(settings.save(RF_REWRITE), RF_OK);
    ASSERT_EQ(entries.close(), RF_OK);
    ASSERT_EQ(settings.close(), RF_OK);

    // Opening created the entry file, but defining its fields wrote nothing into it.
    EXPECT_EQ(std::filesystem::file_size(ENTRY_FILE_NAME), 0u);
    std::string bytes = read_bytes(SETTINGS_FILE_NAME);
    // One lead byte plus the field widths 3 + 2 + 2 + 3.
    ASSERT_EQ(bytes.size(), 11u);
    bytes[3] = '?';  // the byte behind "5" and its NUL carries no meaning
    // The explicit length keeps the text from ending at its first NUL. The literal is split
    // because "\0" directly followed by "4" would be read as the single octal escape "\04".
    EXPECT_EQ(bytes, std::string("c5\0?I\0"
                                 "4\0"
                                 "10\0",
                                 11));

    // The next start reads that record and writes nothing.
    RecordFile again;
    start_menu_program(again);
    EXPECT_EQ(field_text(again, SystemSettingsRecord::color_scheme), "5");
    EXPECT_EQ(field_text(again, SystemSettingsRecord::opener_flag), "I");
    EXPECT_EQ(field_number(again, SystemSettingsRecord::blank_minutes), 4);
    EXPECT_EQ(field_number(again, SystemSettingsRecord::bounce_seconds), 10);
    // Still one record: the second start found a good one and did not append the defaults again.
    EXPECT_EQ(again.record_count(), 1);
}

TEST_F(DataFiles, NumbersAsWideAsTheirFieldsHaveNoTerminator) {
    RecordFile settings;
    start_menu_program(settings);
    settings.put_field(SystemSettingsRecord::blank_minutes, "60");
    settings.put_field(SystemSettingsRecord::bounce_seconds, "120");
    ASSERT_EQ(settings.save(RF_REWRITE), RF_OK);
    ASSERT_EQ(settings.close(), RF_OK);
    // Offset 6 is the lead byte plus the first two fields, 1 + 3 + 2. "60" fills its two bytes and
    // "120" its three, so the digits of both fields touch with no NUL between them.
    EXPECT_EQ(read_bytes(SETTINGS_FILE_NAME).substr(6), "60120");

    RecordFile reader;
    ASSERT_EQ(reader.open(SETTINGS_FILE_NAME), RF_OK);
    ASSERT_EQ(define_settings_fields(reader, RF_READ), RF_OK);
    // The reader has to stop at the field's width; stopping only at a NUL would give 60120.
    EXPECT_EQ(field_number(reader, SystemSettingsRecord::blank_minutes), 60);
    EXPECT_EQ(field_number(reader, SystemSettingsRecord::bounce_seconds), 120);
}

TEST_F(DataFiles, ADamagedSettingsRecordGetsDefaultsBehindIt) {
    // The lead byte is "x" where a good record has "c"; the fields themselves look usable, but
    // their values must not be taken.
    write_bytes(SETTINGS_FILE_NAME, std::string("x3\0\0I\0"
                                                "9\0"
                                                "99\0",
                                                11));
    RecordFile settings;
    start_menu_program(settings);
    EXPECT_EQ(field_text(settings, SystemSettingsRecord::color_scheme), "5");
    settings.put_field(SystemSettingsRecord::opener_flag, "L");
    EXPECT_EQ(settings.save(RF_REWRITE), RF_OK);  // rewrites the appended record
    // The damaged record is left in place and still counts, with the defaults as record two.
    EXPECT_EQ(settings.record_count(), 2);
}

TEST_F(DataFiles, TheConfigurationProgramNeverAppendsSettings) {
    RecordFile settings;
    ASSERT_EQ(settings.open(SETTINGS_FILE_NAME), RF_OK);
    // On an empty file RF_READ still returns RF_OK; only the state shows that no record was
    // loaded.
    ASSERT_EQ(define_settings_fields(settings, RF_READ), RF_OK);
    EXPECT_EQ(settings.state(), RS_FILE_EMPTY);
    settings.put_field(SystemSettingsRecord::color_scheme, "3");
    // A rewrite needs a loaded record to replace. There is none, so it fails and the file stays at
    // 0 bytes.
    EXPECT_EQ(settings.save(RF_REWRITE), RF_ERROR);
    ASSERT_EQ(settings.close(), RF_OK);
    EXPECT_EQ(std::filesystem::file_size(SETTINGS_FILE_NAME), 0u);
}

TEST_F(DataFiles, AnEntryLiesWhereTheLayoutSays) {
    RecordFile entries;
    ASSERT_EQ(entries.open(ENTRY_FILE_NAME), RF_OK);
    ASSERT_EQ(define_entry_fields(entries, RF_NO_READ), RF_OK);
    const char* values[] = {"Editor", "c:", "\\tools", "edit.exe", "-w", "pw", "MAIN/TOOLS", "N"};
    for (std::int16_t field = 1; field <= MenuEntryRecord::FIELD_COUNT; ++field) {
        // Fields are numbered from 1, the array from 0.
        ASSERT_EQ(entries.put_field(field, values[field - 1]), RF_OK);
    }
    ASSERT_EQ(entries.save(RF_APPEND), RF_OK);
    ASSERT_EQ(entries.close(), RF_OK);
    const std::string bytes = read_bytes(ENTRY_FILE_NAME);
    // One lead byte plus 265 bytes of fields. The offsets below follow from the widths: field 1
    // starts at 1 and is 36 wide, so field 2 starts at 37; that one is 3 wide, so field 3 starts
    // at 40.
    ASSERT_EQ(bytes.size(), 266u);
    const struct {
        std::size_t offset;
        const char* value;
    } expected[] = {{0, "c"},        {1, "Editor"},       {37, "c:"},
                    {40, "\\tools"}, {105, "edit.exe"},   {118, "-w"},
                    {159, "pw"},     {170, "MAIN/TOOLS"}, {264, "N"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(testing::Message() << "offset " << e.offset);
        // Compares just the value's own characters; the bytes behind them are the subject of the
        // next test.
        EXPECT_EQ(bytes.compare(e.offset, std::strlen(e.value), e.value), 0);
    }
}

// An entry put after one with a password and long values, and the same entry saved again
// with its password removed: behind each value's NUL the record holds only zeros.
TEST_F(DataFiles, EntryValuesGoIntoAClearedRecord) {
    RecordFile entries;
    ASSERT_EQ(entries.open(ENTRY_FILE_NAME), RF_OK);
    ASSERT_EQ(define_entry_fields(entries, RF_NO_READ), RF_OK);
    // Element 0 is a placeholder, so that a field number can index the values directly. The
    // password has 11 characters, exactly its field's width, and is therefore stored without a
    // NUL.
    EntryValues secret{"",         "A long description of it", "c:",          "\\a\\long\\path",
                       "tool.exe", "--many --arguments",       "Secret2024x", "MAIN/TOOLS/DEEPER",
                       "N"};
    ASSERT_EQ(put_entry_values(entries, secret), RF_OK);
    ASSERT_EQ(entries.save(RF_APPEND), RF_OK);
    EntryValues plain{"", "Ed", "d:", "\\", "e.exe", "", "", "MAIN", "N"};
    // The buffer still holds the longer first entry at this point. Unless it is cleared, the tail
    // of "A long description of it" would be saved behind "Ed".
    ASSERT_EQ(put_entry_values(entries, plain), RF_OK);
    ASSERT_EQ(entries.save(RF_APPEND), RF_OK);
    EXPECT_EQ(entry_values(entries), plain);
    // The first entry again, its password removed.
    ASSERT_EQ(entries.rewind(RF_READ), RF_OK);
    EntryValues removed = entry_values(entries);
    EXPECT_EQ(removed, secret);
    removed[MenuEntryRecord::password] = "";
    ASSERT_EQ(put_entry_values(entries, removed), RF_OK);
    // The rewind above loaded the first record, so this replaces that one and leaves the second
    // alone.
    ASSERT_EQ(entries.save(RF_REWRITE), RF_OK);
    ASSERT_EQ(entries.close(), RF_OK);

    const std::string bytes = read_bytes(ENTRY_FILE_NAME);
    ASSERT_EQ(bytes.size(), 2u * 266u);
    // Searching without the first letter also finds a password whose first byte alone was
    // overwritten by the NUL of the empty value.
    EXPECT_EQ(bytes.find("ecret"), std::string::npos);
    // Rebuilds the full 266 bytes, the lead byte and every value filled up to its width, so a
    // single stale byte anywhere in the record fails the comparison.
    const auto expect_record = [&](std::size_t start, const EntryValues& values) {
        std::string expected = "c";
        for (std::int16_t field = 1; field <= MenuEntryRecord::FIELD_COUNT; ++field) {
            expected += padded(values[static_cast<std::size_t>(field)],
                               MenuEntryRecord::WIDTHS[static_cast<std::size_t>(field)]);
        }
        EXPECT_EQ(bytes.substr(start, 266), expected);
    };
    expect_record(0, removed);
    expect_record(266, plain);
}

// The menu program rewrites the opener flag at its end; the configuration program, running
// meanwhile, has set the blank delay: both changes stay, because the record is read again
// under the lock before the rewrite.
TEST_F(DataFiles, ASettingsRewriteKeepsWhatAnotherProgramSetMeanwhile) {
    RecordFile menu_program;
    start_menu_program(menu_program);
    // A second handle on the same file. The menu program's handle loaded its record earlier, so
    // its buffer still has the default blank delay of 4.
    RecordFile config_program;
    ASSERT_EQ(config_program.open(SETTINGS_FILE_NAME), RF_OK);
    ASSERT_EQ(define_settings_fields(config_program, RF_READ), RF_OK);
    ASSERT_EQ(rewrite_settings(config_program, {{SystemSettingsRecord::blank_minutes, "60"}}),
              RF_OK);
    // Names only the opener flag. Writing back the old buffer as it was would return the blank
    // delay from 60 to 4.
    ASSERT_EQ(rewrite_settings(menu_program, {{SystemSettingsRecord::opener_flag, "I"}}), RF_OK);
    // The handle's own buffer shows the other program's value too, not just the file.
    EXPECT_EQ(field_text(menu_program, SystemSettingsRecord::blank_minutes), "60");
    menu_program.close();
    config_program.close();
    // "60" fills its field without a NUL, so "10" follows at once and the final NUL ends the last
    // field: 6 + 4 + 1 = 11 bytes.
    EXPECT_EQ(read_bytes(SETTINGS_FILE_NAME), std::string("c5\0\0I\0", 6) + "6010" + '\0');
}

TEST_F(DataFiles, LookingUpALaterEntryFindsAnEarlierOneThatBeginsTheSame) {
    struct Case {
        const char* first;
        const char* second;
        const char* key;
        std::int16_t result;
        const char* found;
        const char* password;  // "1" for the first record, "2" for the second
    };
    // The search stops at the first record that begins with the key. For "Word" that is "Word
    // Perfect", reported as RF_NOT_EXACT although an exact match lies behind it. With the longer
    // key "Word Perfect" the record "Word" does not qualify, so the second one is reached.
    const Case cases[] = {
        {"Word Perfect", "Word", "Word", RF_NOT_EXACT, "Word Perfect", "1"},
        {"Word", "Word", "Word", RF_OK, "Word", "1"},
        {"Word", "Word Perfect", "Word Perfect", RF_OK, "Word Perfect", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Records left from the case before would be found first, so each case starts on a new
        // file.
        std::filesystem::remove(ENTRY_FILE_NAME);
        RecordFile entries;
        ASSERT_EQ(entries.open(ENTRY_FILE_NAME), RF_OK);
        ASSERT_EQ(define_entry_fields(entries, RF_NO_READ), RF_OK);
        for (const char* description : {c.first, c.second}) {
            entries.put_field(MenuEntryRecord::description, description);
            entries.put_field(MenuEntryRecord::password, description == c.first ? "1" : "2");
            entries.save(RF_APPEND);
        }
        EXPECT_EQ(entries.find(RF_READ, MenuEntryRecord::description, c.key, RF_EXACT_CASE,
                               RF_FROM_START),
                  c.result);
        EXPECT_EQ(field_text(entries, MenuEntryRecord::description), c.found);
        EXPECT_EQ(field_text(entries, MenuEntryRecord::password), c.password);
    }
}

TEST(FieldValues, DecimalValueTakesTheLeadingDigits) {
    // Reading stops at the first character that is not a digit, with no allowance for a blank or a
    // sign, so " 7" and "-3" give 0. Values too large for 32 bits are held at INT32_MAX.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {{"", 0},
                 {"5", 5},
                 {"60", 60},
                 {"120", 120},
                 {"12ab", 12},
                 {"ab", 0},
                 {" 7", 0},
                 {"-3", 0},
                 {"007", 7},
                 {"2147483647", INT32_MAX},
                 {"99999999999999", INT32_MAX}};
    for (const auto& c : cases) {
        EXPECT_EQ(decimal_value(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(FieldValues, TextOfAFieldEndsAtItsFirstNulOrItsWidth) {
    RecordFile file;
    // No file is opened here: the layout and the field buffer work on the handle alone. "ab"
    // leaves room for a NUL in its three bytes, while "xy" fills both of its own.
    ASSERT_EQ(file.define_fields(RF_NO_READ, 3, 3, 2, 4), RF_OK);
    file.put_field(1, "ab");
    file.put_field(2, "xy");
    file.put_field(3, "");
    EXPECT_EQ(field_text(file, 1), "ab");
    EXPECT_EQ(field_text(file, 2), "xy");
    EXPECT_EQ(field_text(file, 3), "");
    EXPECT_EQ(field_text(file, 4), "");  // no such field
    // A field number beyond the layout reads as 0 and does not report an error.
    EXPECT_EQ(field_number(file, 4), 0);
}

}  // namespace

/*
 * Lets store tests compare whole files and records byte for byte. Records are built as strings by
 * padding each value with NULs and joining them behind a status byte. The fixture writes such
 * strings to a file, opens it through its RecordFile, and reads the raw bytes back once the handle
 * is closed.
 */
#include "store_test_support.h"

#include <fstream>
#include <iterator>
#include <sstream>

std::ostream& operator<<(std::ostream& out, RecordState state) {
    switch (state) {
        case RS_LOADED_ACTIVE:
            return out << "RS_LOADED_ACTIVE";
        case RS_LOADED_DELETED:
            return out << "RS_LOADED_DELETED";
        case RS_FILE_EMPTY:
            return out << "RS_FILE_EMPTY";
        case RS_POSITIONED:
            return out << "RS_POSITIONED";
    }
    return out << "RecordState(" << static_cast<int>(state) << ")";
}

std::string read_bytes(const char* name) {
    std::ifstream in(name, std::ios::binary);
    // A file that cannot be opened gives an empty string, the same as an empty file; file_exists
    // tells the two apart.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const char* name, std::string_view bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool file_exists(const char* name) { return std::filesystem::exists(name); }

std::string padded(std::string_view value, std::size_t width) {
    std::string field(value);
    // A value longer than the width is cut here without any error.
    field.resize(width, '\0');
    return field;
}

std::string disk_record(char status, std::initializer_list<std::string_view> values,
                        std::initializer_list<std::size_t> widths) {
    std::string record(1, status);
    auto width = widths.begin();
    // The width iterator advances once per value with no end check, so widths needs at least as
    // many entries as values.
    for (const std::string_view value : values) record += padded(value, *width++);
    return record;
}

std::string small_record(char status, std::string_view name, std::string_view tag) {
    // Name "ab" with tag "t" gives the status byte, then a, b, NUL, NUL, then t, NUL.
    return disk_record(status, {name, tag}, {4, 2});
}

void SmallRecordFileTest::open_with(const std::string& bytes) {
    write_bytes(kName, bytes);
    // A failed ASSERT returns from open_with alone; the calling test runs on unless it checks for
    // a fatal failure.
    ASSERT_EQ(file.open(kName), RF_OK);
    ASSERT_EQ(file.define_fields(RF_NO_READ, 2, 4, 2), RF_OK);
}

std::string SmallRecordFileTest::name() const {
    char bytes[4];
    file.get_field(1, bytes);
    return std::string(bytes, value_length(bytes, 4));
}

std::string SmallRecordFileTest::closed_bytes() {
    file.close();
    return read_bytes(kName);
}

std::set<std::string> replacing_copy_operations() {
    return {"",       "lock",     "same_file", "size", "flush",  "resolve",        "create_private",
            "read",   "write",    "seek",      "sync", "rename", "sync_directory", "close",
            "remove", "copy_mode"};
}

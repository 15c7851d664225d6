// Helpers of the store tests: a scratch current directory per test, the bytes of files, and
// records written out by hand as they lie on disk.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "faulty_file_layer.h"
#include "store/record_file.h"
#include "store/record_format.h"
#include "tests/support/scratch_current_directory.h"

std::ostream& operator<<(std::ostream& out, RecordState state);

// Pack and sort write their copy beside the data file: each case runs in a scratch current
// directory of its own.
using support::ScratchCurrentDirectory;

std::string read_bytes(const char* name);
void write_bytes(const char* name, std::string_view bytes);
bool file_exists(const char* name);

// `value` followed by NULs up to `width` bytes (the value must fit).
std::string padded(std::string_view value, std::size_t width);
// One record as on disk: the status byte, then each value padded to its field.
std::string disk_record(char status, std::initializer_list<std::string_view> values,
                        std::initializer_list<std::size_t> widths);

// The kinds of file operation a replacing copy (sort, rewrite_records) makes, each of which a
// test makes fail in turn; "" stands for the run in which none failed.
std::set<std::string> replacing_copy_operations();

// A record of the small layout most tests use: a 4-byte name and a 2-byte tag, 7 bytes on disk.
std::string small_record(char status, std::string_view name, std::string_view tag = "t");

// A test on a file of the small layout in a scratch directory, through a file layer that fails
// only when a test arms it.
class SmallRecordFileTest : public ::testing::Test {
protected:
    static constexpr char kName[] = "records.dat";
    // The private copy a pack or sort of it writes.
    static constexpr char kCopyName[] = "records.dat.tmp";

    // Writes `bytes` as the file, then opens it and defines the small layout without reading.
    void open_with(const std::string& bytes);
    // The name field of the record buffer.
    std::string name() const;
    // The bytes of the file, after closing the handle.
    std::string closed_bytes();

    ScratchCurrentDirectory dir;
    FaultyFileLayer layer;
    RecordFile file{layer};
};

// Helpers of the store tests: a scratch current directory per test, the bytes of files, and
// records written out by hand as they lie on disk.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

#include "store/record_format.h"

std::ostream& operator<<(std::ostream& out, RecordState state);

// A fresh directory that is the current directory for the object's lifetime (pack writes its
// temporary file into the current directory).
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

std::string read_bytes(const char* name);
void write_bytes(const char* name, std::string_view bytes);
bool file_exists(const char* name);

// `value` followed by NULs up to `width` bytes (the value must fit).
std::string padded(std::string_view value, std::size_t width);
// One record as on disk: the status byte, then each value padded to its field.
std::string disk_record(char status, std::initializer_list<std::string_view> values,
                        std::initializer_list<std::size_t> widths);

// DATE (class 3): the STRING record, then the date flags and the range text.
#pragma once

#include <cstdint>
#include <string>

#include "resfile/records/string_record.h"

struct DateRecord {
    StringRecord string;
    int16_t dateFlags = 0;
    std::string range;  // empty = none

    bool operator==(const DateRecord&) const = default;
};

// 0, or -1 when the stream fails or the data end (or, writing, the text is over maxLength).
int ReadRecord(STORAGE_STREAM& stream, DateRecord& record);
int WriteRecord(STORAGE_STREAM& stream, const DateRecord& record);

// INTEGER (class 6): the STRING record, then the integer flags and the range text.
#pragma once

#include <cstdint>
#include <string>

#include "resfile/records/string_record.h"

struct IntegerRecord {
    StringRecord string;
    int16_t numberFlags = 0;
    std::string range;  // empty = none

    bool operator==(const IntegerRecord&) const = default;
};

// 0, or -1 when the stream fails or the data end (or, writing, the text is over maxLength).
int ReadRecord(STORAGE_STREAM& stream, IntegerRecord& record);
int WriteRecord(STORAGE_STREAM& stream, const IntegerRecord& record);

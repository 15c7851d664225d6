// TIME (class 16): the STRING record, then the time flags and the range text.
#pragma once

#include <cstdint>
#include <string>

#include "resfile/records/string_record.h"

struct TimeRecord {
    StringRecord string;
    int16_t timeFlags = 0;
    std::string range;  // empty = none

    bool operator==(const TimeRecord&) const = default;
};

// 0, or -1 when the stream fails or the data end (or, writing, the text is over maxLength).
int ReadRecord(STORAGE_STREAM& stream, TimeRecord& record);
int WriteRecord(STORAGE_STREAM& stream, const TimeRecord& record);

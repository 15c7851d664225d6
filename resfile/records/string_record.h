// STRING (class 13): base object record, string flags, the maximum length and the text of at
// most that many characters. Also the first part of DATE, INTEGER and TIME.
#pragma once

#include <cstdint>
#include <string>

#include "resfile/records/base_object_record.h"

struct StringRecord {
    BaseObjectRecord base;
    int16_t stringFlags = 0;
    int16_t maxLength = 0;
    std::string text;  // at most maxLength characters (taken as unsigned)

    bool operator==(const StringRecord&) const = default;
};

// 0, or -1 when the stream fails or the data end. A stored text over `maxLength` leaves the
// text empty and is stepped over.
int ReadRecord(STORAGE_STREAM& stream, StringRecord& record);
// -1 also when the text is longer than `maxLength`.
int WriteRecord(STORAGE_STREAM& stream, const StringRecord& record);

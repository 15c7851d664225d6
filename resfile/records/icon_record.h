// ICON (class 5): base object record, icon flags, the title and the image name.
#pragma once

#include <cstdint>
#include <string>

#include "resfile/records/base_object_record.h"

struct IconRecord {
    BaseObjectRecord base;
    int16_t iconFlags = 0;
    std::string title;
    std::string imageName;  // object of "~UI_ICON"; empty = none

    bool operator==(const IconRecord&) const = default;
};

// 0, or -1 when the stream fails or the data end.
int ReadRecord(STORAGE_STREAM& stream, IconRecord& record);
int WriteRecord(STORAGE_STREAM& stream, const IconRecord& record);

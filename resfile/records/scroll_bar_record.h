// SCROLL_BAR (class 1005): base object record, scroll flags and three scroll values.
#pragma once

#include <array>
#include <cstdint>

#include "resfile/records/base_object_record.h"

struct ScrollBarRecord {
    BaseObjectRecord base;
    int16_t scrollFlags = 0;
    std::array<int16_t, 3> scrollValues{};

    bool operator==(const ScrollBarRecord&) const = default;
};

// 0, or -1 when the stream fails or the data end.
int ReadRecord(STORAGE_STREAM& stream, ScrollBarRecord& record);
int WriteRecord(STORAGE_STREAM& stream, const ScrollBarRecord& record);

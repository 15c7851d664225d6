// BUTTON (class 2): base object record, button flags, the value the handlers test, a third
// word kept as stored (the button sets its own from the flags), the text and the bitmap name.
#pragma once

#include <cstdint>
#include <string>

#include "resfile/records/base_object_record.h"

struct ButtonRecord {
    BaseObjectRecord base;
    int16_t buttonFlags = 0;
    int16_t value = 0;
    int16_t storedWord = 0;
    std::string text;
    std::string bitmapName;  // object of "~UI_BITMAP"; empty = none

    bool operator==(const ButtonRecord&) const = default;
};

// 0, or -1 when the stream fails or the data end.
int ReadRecord(STORAGE_STREAM& stream, ButtonRecord& record);
int WriteRecord(STORAGE_STREAM& stream, const ButtonRecord& record);

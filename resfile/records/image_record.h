// The image objects of "~UI_BITMAP" (class 21) and "~UI_ICON" (class 22): width, height, then
// width x height bytes, one per pixel, row by row.
#pragma once

#include <cstdint>
#include <vector>

#include "resfile/storage_stream.h"

struct ImageRecord {
    int16_t width = 0;
    int16_t height = 0;
    std::vector<uint8_t> pixels;  // width x height

    bool operator==(const ImageRecord&) const = default;
};

// 0, or -1 when the stream fails, a size is negative or the pixels run past the object's end
// (nothing is allocated for pixels that are not there).
int ReadRecord(STORAGE_STREAM& stream, ImageRecord& record);
// -1 also when `pixels` does not hold width x height bytes.
int WriteRecord(STORAGE_STREAM& stream, const ImageRecord& record);

// The data of a "~UIW_WINDOW" object: the four mini-cell ratios of the display the window was
// stored on, then the window record. A window nested in another is a child entry instead and
// has no ratios.
#pragma once

#include <cstdint>

#include "resfile/storage_stream.h"

struct WindowRatios {
    int32_t xNumerator = 1;
    int32_t xDenominator = 1;
    int32_t yNumerator = 1;
    int32_t yDenominator = 1;

    bool operator==(const WindowRatios&) const = default;
};

// 0, or -1 when the stream fails or the data end. The window record follows (window_record.h).
int ReadRecord(STORAGE_STREAM& stream, WindowRatios& ratios);
int WriteRecord(STORAGE_STREAM& stream, const WindowRatios& ratios);

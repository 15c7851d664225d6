/*
 * Carries the four ratios as longs; both loops list them in the same order.
 */
#include "resfile/records/window_object.h"

#include "resfile/records/record_io.h"

using namespace records;

int ReadRecord(STORAGE_STREAM& stream, WindowRatios& r) {
    // Pointers let the loop fill r; after a failure the earlier fields already hold new values.
    for (int32_t* value : {&r.xNumerator, &r.xDenominator, &r.yNumerator, &r.yDenominator})
        if (ReadLong(stream, *value) != 0) return -1;
    return 0;
}

int WriteRecord(STORAGE_STREAM& stream, const WindowRatios& r) {
    for (int32_t value : {r.xNumerator, r.xDenominator, r.yNumerator, r.yDenominator})
        if (WriteLong(stream, value) != 0) return -1;
    return 0;
}

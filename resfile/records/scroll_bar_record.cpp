/*
 * Reads and writes a scroll bar: base record, flag word, then the values in array order.
 */
#include "resfile/records/scroll_bar_record.h"

#include "resfile/records/record_io.h"

using namespace records;

int ReadRecord(STORAGE_STREAM& stream, ScrollBarRecord& r) {
    if (ReadRecord(stream, r.base) != 0 || ReadWord(stream, r.scrollFlags) != 0) return -1;
    // The reference stores each word into the array; a failure keeps those already read.
    for (int16_t& value : r.scrollValues)
        if (ReadWord(stream, value) != 0) return -1;
    return 0;
}

int WriteRecord(STORAGE_STREAM& stream, const ScrollBarRecord& r) {
    if (WriteRecord(stream, r.base) != 0 || WriteWord(stream, r.scrollFlags) != 0) return -1;
    for (int16_t value : r.scrollValues)
        if (WriteWord(stream, value) != 0) return -1;
    return 0;
}

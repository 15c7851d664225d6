/*
 * Reads and writes an integer through the shared string, flags and range codec, so its layout is
 * that of a date.
 */
#include "resfile/records/integer_record.h"

#include "resfile/records/ranged_string.h"

int ReadRecord(STORAGE_STREAM& stream, IntegerRecord& record) {
    return records::ReadRangedString(stream, record.string, record.numberFlags, record.range);
}

int WriteRecord(STORAGE_STREAM& stream, const IntegerRecord& record) {
    return records::WriteRangedString(stream, record.string, record.numberFlags, record.range);
}

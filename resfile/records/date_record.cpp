/*
 * Reads and writes a date through the codec shared with integers and times, passing its own flag
 * word and range.
 */
#include "resfile/records/date_record.h"

#include "resfile/records/ranged_string.h"

int ReadRecord(STORAGE_STREAM& stream, DateRecord& record) {
    return records::ReadRangedString(stream, record.string, record.dateFlags, record.range);
}

int WriteRecord(STORAGE_STREAM& stream, const DateRecord& record) {
    return records::WriteRangedString(stream, record.string, record.dateFlags, record.range);
}

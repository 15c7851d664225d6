/*
 * Passes the record's fields to the shared ranged-string helpers in one order both ways, so
 * writing mirrors reading.
 */
#include "resfile/records/time_record.h"

#include "resfile/records/ranged_string.h"

int ReadRecord(STORAGE_STREAM& stream, TimeRecord& record) {
    return records::ReadRangedString(stream, record.string, record.timeFlags, record.range);
}

int WriteRecord(STORAGE_STREAM& stream, const TimeRecord& record) {
    return records::WriteRangedString(stream, record.string, record.timeFlags, record.range);
}

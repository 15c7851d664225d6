/*
 * Reads and writes an icon as its base record, a flag word and two names.
 */
#include "resfile/records/icon_record.h"

#include "resfile/records/record_io.h"

using namespace records;

int ReadRecord(STORAGE_STREAM& stream, IconRecord& r) {
    if (ReadRecord(stream, r.base) != 0 || ReadWord(stream, r.iconFlags) != 0) return -1;
    // An absent name still takes its length word, so both are read unconditionally.
    if (ReadName(stream, r.title) != 0 || ReadName(stream, r.imageName) != 0) return -1;
    return 0;
}

int WriteRecord(STORAGE_STREAM& stream, const IconRecord& r) {
    if (WriteRecord(stream, r.base) != 0 || WriteWord(stream, r.iconFlags) != 0) return -1;
    if (WriteName(stream, r.title) != 0 || WriteName(stream, r.imageName) != 0) return -1;
    return 0;
}

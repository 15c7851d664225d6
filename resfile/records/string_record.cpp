/*
 * Reads and writes a string: base record, flags, maximum, then the text checked against that
 * maximum.
 */
#include "resfile/records/string_record.h"

#include "resfile/records/record_io.h"

using namespace records;

int ReadRecord(STORAGE_STREAM& stream, StringRecord& r) {
    if (ReadRecord(stream, r.base) != 0 || ReadWord(stream, r.stringFlags) != 0 ||
        ReadWord(stream, r.maxLength) != 0)
        return -1;
    // `maxLength` must be read first; as unsigned, a stored -1 allows 65535 characters.
    return ReadText(stream, r.text, static_cast<uint16_t>(r.maxLength));
}

int WriteRecord(STORAGE_STREAM& stream, const StringRecord& r) {
    if (WriteRecord(stream, r.base) != 0 || WriteWord(stream, r.stringFlags) != 0 ||
        WriteWord(stream, r.maxLength) != 0)
        return -1;
    return WriteText(stream, r.text, static_cast<uint16_t>(r.maxLength));
}

/*
 * Reads and writes a button as its base record, three words and two names, stopping at the first
 * failure.
 */
#include "resfile/records/button_record.h"

#include "resfile/records/record_io.h"

using namespace records;

int ReadRecord(STORAGE_STREAM& stream, ButtonRecord& r) {
    // The || chain runs left to right, so its order is the stored order and nothing after a
    // failure is read.
    if (ReadRecord(stream, r.base) != 0 || ReadWord(stream, r.buttonFlags) != 0 ||
        ReadWord(stream, r.value) != 0 || ReadWord(stream, r.storedWord) != 0)
        return -1;
    if (ReadName(stream, r.text) != 0 || ReadName(stream, r.bitmapName) != 0) return -1;
    return 0;
}

int WriteRecord(STORAGE_STREAM& stream, const ButtonRecord& r) {
    if (WriteRecord(stream, r.base) != 0 || WriteWord(stream, r.buttonFlags) != 0 ||
        WriteWord(stream, r.value) != 0 || WriteWord(stream, r.storedWord) != 0)
        return -1;
    if (WriteName(stream, r.text) != 0 || WriteName(stream, r.bitmapName) != 0) return -1;
    return 0;
}

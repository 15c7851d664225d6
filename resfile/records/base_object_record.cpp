/*
 * Reads and writes the fields that open most window object records. The codecs built on it call
 * these overloads first and carry on at the stream position they leave, so reading and writing
 * must keep the same field order.
 */
#include "resfile/records/base_object_record.h"

#include "resfile/records/record_io.h"

using namespace records;

int ReadRecord(STORAGE_STREAM& stream, BaseObjectRecord& r) {
    if (ReadWord(stream, r.numberID) != 0 || ReadText(stream, r.stringID, r.kMaxStringID) != 0)
        return -1;
    // Pointers let the loop store into the record itself; the list order is the stored order,
    // matching the writer's.
    for (int16_t* word : {&r.objectFlags, &r.objectFlags2, &r.left, &r.top, &r.right, &r.bottom,
                          &r.helpContext, &r.extraWord1, &r.extraWord2})
        if (ReadWord(stream, *word) != 0) return -1;
    if (ReadName(stream, r.functionName1) != 0 || ReadName(stream, r.userFunctionName) != 0)
        return -1;
    return 0;
}

int WriteRecord(STORAGE_STREAM& stream, const BaseObjectRecord& r) {
    if (WriteWord(stream, r.numberID) != 0 || WriteText(stream, r.stringID, r.kMaxStringID) != 0)
        return -1;
    for (int16_t word : {r.objectFlags, r.objectFlags2, r.left, r.top, r.right, r.bottom,
                         r.helpContext, r.extraWord1, r.extraWord2})
        if (WriteWord(stream, word) != 0) return -1;
    if (WriteName(stream, r.functionName1) != 0 || WriteName(stream, r.userFunctionName) != 0)
        return -1;
    return 0;
}

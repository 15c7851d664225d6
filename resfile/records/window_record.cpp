/*
 * Turns a window record into bytes and back in three steps: head, children, tail. The head has to
 * come first, since its childCount tells how many entries the child callbacks handle before the
 * tail.
 */
#include "resfile/records/window_record.h"

#include "resfile/records/child_entries.h"
#include "resfile/records/record_io.h"

using namespace records;

int ReadWindowHead(STORAGE_STREAM& stream, WindowRecord& r) {
    if (ReadRecord(stream, r.base) != 0 || ReadWord(stream, r.childCount) != 0) return -1;
    return r.childCount >= 0 ? 0 : -1;
}

int ReadWindowTail(STORAGE_STREAM& stream, WindowRecord& r) {
    if (ReadWord(stream, r.windowFlags) != 0) return -1;
    return ReadName(stream, r.compareFunctionName);
}

int ReadRecord(STORAGE_STREAM& stream, WindowRecord& r, const ChildEntryReader& readChild) {
    if (ReadWindowHead(stream, r) != 0) return -1;
    // readChild must consume its entry exactly, since the tail is read from wherever the last
    // child ended.
    if (ReadChildEntries(stream, r.childCount, readChild) != 0) return -1;
    return ReadWindowTail(stream, r);
}

int WriteWindowHead(STORAGE_STREAM& stream, const WindowRecord& r) {
    // The count is checked first, so a negative one leaves the stream untouched.
    if (r.childCount < 0 || WriteRecord(stream, r.base) != 0) return -1;
    return WriteWord(stream, r.childCount);
}

int WriteWindowTail(STORAGE_STREAM& stream, const WindowRecord& r) {
    if (WriteWord(stream, r.windowFlags) != 0) return -1;
    return WriteName(stream, r.compareFunctionName);
}

int WriteRecord(STORAGE_STREAM& stream, const WindowRecord& r, const ChildEntryWriter& writeChild) {
    if (WriteWindowHead(stream, r) != 0) return -1;
    if (WriteChildEntries(stream, r.childCount, writeChild) != 0) return -1;
    return WriteWindowTail(stream, r);
}

/*
 * Reads and writes a text object in three steps: head, child entries, tail. The head carries the
 * child count that bounds the middle step, and the window flags follow the last child, so the
 * steps cannot be reordered. Head and tail are separate functions, so a caller can handle the
 * children itself between them.
 */
#include "resfile/records/text_record.h"

#include "resfile/records/child_entries.h"
#include "resfile/records/record_io.h"

using namespace records;

int ReadTextHead(STORAGE_STREAM& stream, TextRecord& r) {
    if (ReadRecord(stream, r.base) != 0 || ReadWord(stream, r.maxLength) != 0) return -1;
    if (ReadText(stream, r.text, static_cast<uint16_t>(r.maxLength)) != 0) return -1;
    if (ReadWord(stream, r.childCount) != 0) return -1;
    // A negative count would run the child loop zero times and take the next word as the flags.
    return r.childCount >= 0 ? 0 : -1;
}

int ReadTextTail(STORAGE_STREAM& stream, TextRecord& r) { return ReadWord(stream, r.windowFlags); }

int ReadRecord(STORAGE_STREAM& stream, TextRecord& r, const ChildEntryReader& readChild) {
    if (ReadTextHead(stream, r) != 0) return -1;
    if (ReadChildEntries(stream, r.childCount, readChild) != 0) return -1;
    return ReadTextTail(stream, r);
}

int WriteTextHead(STORAGE_STREAM& stream, const TextRecord& r) {
    if (r.childCount < 0 || WriteRecord(stream, r.base) != 0 || WriteWord(stream, r.maxLength) != 0)
        return -1;
    if (WriteText(stream, r.text, static_cast<uint16_t>(r.maxLength)) != 0) return -1;
    return WriteWord(stream, r.childCount);
}

int WriteTextTail(STORAGE_STREAM& stream, const TextRecord& r) {
    return WriteWord(stream, r.windowFlags);
}

int WriteRecord(STORAGE_STREAM& stream, const TextRecord& r, const ChildEntryWriter& writeChild) {
    if (WriteTextHead(stream, r) != 0) return -1;
    if (WriteChildEntries(stream, r.childCount, writeChild) != 0) return -1;
    return WriteTextTail(stream, r);
}

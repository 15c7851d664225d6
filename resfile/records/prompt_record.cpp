/*
 * Reads and writes a prompt: the base record first, then the text as a name, so no maximum length
 * is stored.
 */
#include "resfile/records/prompt_record.h"

#include "resfile/records/record_io.h"

int ReadRecord(STORAGE_STREAM& stream, PromptRecord& record) {
    if (ReadRecord(stream, record.base) != 0) return -1;
    return records::ReadName(stream, record.text);
}

int WriteRecord(STORAGE_STREAM& stream, const PromptRecord& record) {
    if (WriteRecord(stream, record.base) != 0) return -1;
    return records::WriteName(stream, record.text);
}

/*
 * Carries a title as one bare name through ReadName and WriteName, returning their result
 * unchanged.
 */
#include "resfile/records/title_record.h"

#include "resfile/records/record_io.h"

int ReadRecord(STORAGE_STREAM& stream, TitleRecord& record) {
    return records::ReadName(stream, record.text);
}

int WriteRecord(STORAGE_STREAM& stream, const TitleRecord& record) {
    return records::WriteName(stream, record.text);
}

/*
 * Runs the caller's callback once per child entry, stopping at the first failure.
 */
#include "resfile/records/child_entries.h"

#include "resfile/records/record_io.h"

namespace records {

int ReadChildEntries(STORAGE_STREAM& stream, int16_t count, const ChildEntryReader& readChild) {
    // Lives through the loop, so nested reads on this stream count deeper: entering at depth 31
    // passes, at 32 fails.
    NestingGuard nesting(stream);
    if (!nesting.ok()) return -1;
    for (int16_t i = 0; i < count; ++i)
        if (readChild(stream) != 0) return -1;
    return 0;
}

int WriteChildEntries(STORAGE_STREAM& stream, int16_t count, const ChildEntryWriter& writeChild) {
    for (int16_t i = 0; i < count; ++i)
        if (writeChild(stream, i) != 0) return -1;
    return 0;
}

}  // namespace records

/*
 * Reads and writes the layout that three codecs share, so a change here alters all of them.
 */
#include "resfile/records/ranged_string.h"

#include "resfile/records/record_io.h"

namespace records {

int ReadRangedString(STORAGE_STREAM& stream, StringRecord& string, int16_t& flags,
                     std::string& range) {
    // The argument type selects the STRING overload, which must consume its text before the flags
    // can be read.
    if (ReadRecord(stream, string) != 0 || ReadWord(stream, flags) != 0) return -1;
    return ReadName(stream, range);
}

int WriteRangedString(STORAGE_STREAM& stream, const StringRecord& string, int16_t flags,
                      const std::string& range) {
    if (WriteRecord(stream, string) != 0 || WriteWord(stream, flags) != 0) return -1;
    return WriteName(stream, range);
}

}  // namespace records

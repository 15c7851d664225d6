// Reading and writing the run of child entries inside a WINDOW, VT_LIST or TEXT record, with
// the nesting depth counted. Internal to those codecs.
#pragma once

#include <cstdint>

#include "resfile/records/child_entry.h"

namespace records {

// `count` child entries through `readChild`: 0, or -1 when one fails or nesting is too deep.
int ReadChildEntries(STORAGE_STREAM& stream, int16_t count, const ChildEntryReader& readChild);
int WriteChildEntries(STORAGE_STREAM& stream, int16_t count, const ChildEntryWriter& writeChild);

}  // namespace records

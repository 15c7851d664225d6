// The shared layout of DATE, INTEGER and TIME: the STRING record, a flag word and a range
// name. Internal to the three codecs.
#pragma once

#include <cstdint>
#include <string>

#include "resfile/records/string_record.h"

namespace records {

int ReadRangedString(STORAGE_STREAM& stream, StringRecord& string, int16_t& flags,
                     std::string& range);
int WriteRangedString(STORAGE_STREAM& stream, const StringRecord& string, int16_t flags,
                      const std::string& range);

}  // namespace records

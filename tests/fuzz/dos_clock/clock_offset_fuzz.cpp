// Reads arbitrary bytes as the clock offset file does (its first 32 bytes): the offset is 0 or
// within the largest offset, and an offset the file could hold reads back as itself after it
// is written the way the layer writes it. Nothing may crash or overflow.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/dos/clock_offset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using dos::internal::LARGEST_CLOCK_OFFSET;
    const std::string_view text(reinterpret_cast<const char*>(data), size < 32 ? size : 32);
    const std::chrono::milliseconds offset = dos::internal::parse_clock_offset(text);
    if (offset > LARGEST_CLOCK_OFFSET || offset < -LARGEST_CLOCK_OFFSET) std::abort();
    const std::string written = std::to_string(offset.count()) + "\n";
    if (dos::internal::parse_clock_offset(written) != offset) std::abort();
    return 0;
}

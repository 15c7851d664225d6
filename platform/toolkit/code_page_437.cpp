#include "platform/toolkit/code_page_437.h"

#include <optional>

#include "base/code_page_437.h"

uint8_t CodePage437Byte(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<uint8_t>(c);
    // Below 80h only printable ASCII is typed: the glyphs of the control bytes and of 7Fh are
    // no characters a key enters.
    const std::optional<uint8_t> byte = base::code_page_437_byte(c);
    return byte && *byte >= 0x80 ? *byte : 0;
}

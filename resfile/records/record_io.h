// The primitives of the stored window object records: 16- and 32-bit numbers (least
// significant byte first), texts with a maximum and names, read and written through a
// STORAGE_STREAM. Every function returns 0, or -1 when the stream fails or the data end.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "resfile/storage_stream.h"

namespace records {

// Window records nest at most this deep (a window inside a window inside ...).
inline constexpr int kMaxNesting = 32;

int ReadWord(STORAGE_STREAM& stream, int16_t& value);
int WriteWord(STORAGE_STREAM& stream, int16_t value);
int ReadLong(STORAGE_STREAM& stream, int32_t& value);
int WriteLong(STORAGE_STREAM& stream, int32_t value);

// A text of at most `maximum` characters. A stored text longer than that leaves `text` empty
// and is stepped over whole, so that the rest of the record reads right.
int ReadText(STORAGE_STREAM& stream, std::string& text, uint16_t maximum);
// Refuses (-1, nothing written) a text longer than `maximum`.
int WriteText(STORAGE_STREAM& stream, std::string_view text, uint16_t maximum);
// A name of any length; empty = absent (stored as length 0).
int ReadName(STORAGE_STREAM& stream, std::string& name);
int WriteName(STORAGE_STREAM& stream, std::string_view name);

// Counts one level of nesting for as long as it lives; `ok()` is false past kMaxNesting.
class NestingGuard {
public:
    explicit NestingGuard(STORAGE_STREAM& stream) : stream_(stream) { ++stream_.nestingDepth; }
    ~NestingGuard() { --stream_.nestingDepth; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
    bool ok() const { return stream_.nestingDepth <= kMaxNesting; }

private:
    STORAGE_STREAM& stream_;
};

}  // namespace records

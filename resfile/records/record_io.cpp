/*
 * Turns numbers and texts into stream bytes for the record codecs. Numbers pass through a small
 * byte buffer and the little_endian helpers. Texts carry a length word in front, and a transfer
 * counts as complete when the byte count covers both the word and the characters.
 */
#include "resfile/records/record_io.h"

#include "resfile/little_endian.h"

namespace records {

int ReadWord(STORAGE_STREAM& stream, int16_t& value) {
    uint8_t bytes[2];
    if (stream.Read(bytes, 2) != 2) return -1;
    value = static_cast<int16_t>(little_endian::Load16(bytes));
    return 0;
}

int WriteWord(STORAGE_STREAM& stream, int16_t value) {
    uint8_t bytes[2];
    little_endian::Store16(bytes, static_cast<uint16_t>(value));
    return stream.Write(bytes, 2) == 2 ? 0 : -1;
}

int ReadLong(STORAGE_STREAM& stream, int32_t& value) {
    uint8_t bytes[4];
    if (stream.Read(bytes, 4) != 4) return -1;
    value = static_cast<int32_t>(little_endian::Load32(bytes));
    return 0;
}

int WriteLong(STORAGE_STREAM& stream, int32_t value) {
    uint8_t bytes[4];
    little_endian::Store32(bytes, static_cast<uint32_t>(value));
    return stream.Write(bytes, 4) == 4 ? 0 : -1;
}

int ReadText(STORAGE_STREAM& stream, std::string& text, uint16_t maximum) {
    int result = stream.ReadString(text, maximum);
    // The count includes the 2-byte length word, so 5 characters must return 7.
    if (result >= 2 && static_cast<size_t>(result) == text.size() + 2) return 0;
    // A -1 without a stream error is the over-long case handled below; other results end the read.
    if (result != -1 || stream.streamError != 0) return -1;
    // Over the maximum: the stream is back at the length word. Step over the whole text.
    int16_t length = 0;
    if (ReadWord(stream, length) != 0) return -1;
    // A stored length of 40000 arrives as -25536; the cast makes it 40000 again.
    auto skip = static_cast<uint16_t>(length);
    // Checked before moving, so the skip cannot pass the end of the data.
    if (stream.Remaining() < skip) return -1;
    stream.position += skip;
    text.clear();
    return 0;
}

int WriteText(STORAGE_STREAM& stream, std::string_view text, uint16_t maximum) {
    if (text.size() > maximum) return -1;
    return WriteName(stream, text);
}

int ReadName(STORAGE_STREAM& stream, std::string& name) {
    int result = stream.ReadNewString(name);
    return (result >= 2 && static_cast<size_t>(result) == name.size() + 2) ? 0 : -1;
}

int WriteName(STORAGE_STREAM& stream, std::string_view name) {
    int result = stream.WriteString(name);
    return (result >= 2 && static_cast<size_t>(result) == name.size() + 2) ? 0 : -1;
}

}  // namespace records

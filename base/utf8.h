// UTF-8, the character set of the resource definitions, of test scripts and of the console
// font's Unicode table: one character decoded or encoded at a time.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// The character whose UTF-8 sequence begins at text[at], with `at` moved behind it; none for a
// sequence that is no UTF-8 (a stray continuation byte or bad lead, a sequence cut short, an
// overlong form, a surrogate, a value past U+10FFFF), with `at` moved behind its first byte.
// `at` must lie before the end of `text`.
inline std::optional<char32_t> next_utf8_character(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead < 0xE0) {
        extra = 1, c = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        extra = 2, c = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead < 0xF5) {
        extra = 3, c = lead & 0x07u, least = 0x10000;
    } else {
        return std::nullopt;
    }
    std::size_t next = at;
    for (; extra > 0; --extra, ++next) {
        if (next == text.size()) return std::nullopt;
        const auto byte = static_cast<unsigned char>(text[next]);
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        c = c << 6 | (byte & 0x3Fu);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return std::nullopt;
    at = next;
    return c;
}

// Splits `text` into its characters; false when it is no UTF-8.
inline bool decode_utf8(std::string_view text, std::u32string& characters) {
    characters.clear();
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<char32_t> c = next_utf8_character(text, at);
        if (!c) return false;
        characters += *c;
    }
    return true;
}

// The UTF-8 sequence of `c` (a value up to U+10FFFF).
inline std::string encode_utf8(char32_t c) {
    std::string out;
    const auto put = [&](char32_t bits) { out += static_cast<char>(bits); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | c >> 6), put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | c >> 12), put(0x80 | (c >> 6 & 0x3F)), put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | c >> 18), put(0x80 | (c >> 12 & 0x3F)), put(0x80 | (c >> 6 & 0x3F));
        put(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace base

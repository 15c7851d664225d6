/*
 * Converts texts between UTF-8 and the display's bytes. Character gives the byte-to-character
 * direction; Bytes turns it round into a sorted table, which FromUtf8 searches for each character.
 */
#include "tools/code_page_437.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "base/code_page_437.h"
#include "base/utf8.h"

namespace code_page_437 {

char32_t Character(uint8_t byte) {
    // A TEXT object's line break is a line break in the definitions too.
    return byte == 0x0A ? U'\n' : base::code_page_437_character(byte);
}

namespace {

// (character, byte) for every character FromUtf8 takes, sorted by character: the 256 glyphs
// and 31 control characters.
constexpr size_t kTaken = 256 + 31;
using Pair = std::pair<char32_t, uint8_t>;
// The table is built on the first call and shared afterwards.
const std::array<Pair, kTaken>& Bytes() {
    static const auto table = [] {
        std::array<Pair, kTaken> pairs{};
        size_t n = 0;
        for (size_t b = 0; b < 256; ++b) {
            pairs[n++] = {Character(static_cast<uint8_t>(b)), static_cast<uint8_t>(b)};
        }
        // U+000A is left out because the loop above has it already from Character; 30 entries here
        // and U+007F make the 31.
        for (char32_t c = 0x01; c < 0x20; ++c)
            if (c != 0x0A) pairs[n++] = {c, static_cast<uint8_t>(c)};
        pairs[n++] = {0x7F, 0x7F};
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }();
    return table;
}

}  // namespace

std::string ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // A plain char may be negative, so it becomes a uint8_t before it is used as a byte.
    for (char b : bytes) out += base::encode_utf8(Character(static_cast<uint8_t>(b)));
    return out;
}

bool FromUtf8(std::string_view text, std::string& bytes, std::string& problem) {
    std::u32string characters;
    if (!base::decode_utf8(text, characters)) {
        problem = "is not UTF-8";
        return false;
    }
    const auto& table = Bytes();
    bytes.clear();
    for (char32_t c : characters) {
        // Only the characters are compared; the 0 in the searched pair plays no part.
        auto it = std::lower_bound(table.begin(), table.end(), Pair{c, 0},
                                   [](const Pair& a, const Pair& b) { return a.first < b.first; });
        if (it == table.end() || it->first != c) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            problem = std::string("character ") + code + " (" + base::encode_utf8(c) +
                      ") is not in code page 437";
            // The bytes converted before the refused character stay in `bytes`.
            return false;
        }
        bytes += static_cast<char>(it->second);
    }
    return true;
}

}  // namespace code_page_437

#include "tools/code_page_437.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "base/code_page_437.h"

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
const std::array<Pair, kTaken>& Bytes() {
    static const auto table = [] {
        std::array<Pair, kTaken> pairs{};
        size_t n = 0;
        for (size_t b = 0; b < 256; ++b) {
            pairs[n++] = {Character(static_cast<uint8_t>(b)), static_cast<uint8_t>(b)};
        }
        for (char32_t c = 0x01; c < 0x20; ++c)
            if (c != 0x0A) pairs[n++] = {c, static_cast<uint8_t>(c)};
        pairs[n++] = {0x7F, 0x7F};
        std::sort(pairs.begin(), pairs.end());
        return pairs;
    }();
    return table;
}

}  // namespace

std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool DecodeUtf8(std::string_view text, std::u32string& characters) {
    characters.clear();
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<uint8_t>(text[i++]);
        int extra = 0;
        char32_t c = lead;
        char32_t least = 0;
        if (lead >= 0xF0 && lead < 0xF5) {
            extra = 3, c = lead & 0x07u, least = 0x10000;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            extra = 2, c = lead & 0x0Fu, least = 0x800;
        } else if (lead >= 0xC2 && lead < 0xE0) {
            extra = 1, c = lead & 0x1Fu, least = 0x80;
        } else if (lead >= 0x80) {
            return false;
        }
        for (; extra > 0; --extra) {
            if (i == text.size()) return false;
            const auto next = static_cast<uint8_t>(text[i++]);
            if ((next & 0xC0) != 0x80) return false;
            c = c << 6 | (next & 0x3Fu);
        }
        if (c < least || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) return false;
        characters += c;
    }
    return true;
}

std::string ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) out += EncodeUtf8(Character(static_cast<uint8_t>(b)));
    return out;
}

bool FromUtf8(std::string_view text, std::string& bytes, std::string& problem) {
    std::u32string characters;
    if (!DecodeUtf8(text, characters)) {
        problem = "is not UTF-8";
        return false;
    }
    const auto& table = Bytes();
    bytes.clear();
    for (char32_t c : characters) {
        auto it = std::lower_bound(table.begin(), table.end(), Pair{c, 0},
                                   [](const Pair& a, const Pair& b) { return a.first < b.first; });
        if (it == table.end() || it->first != c) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
            problem = std::string("character ") + code + " (" + EncodeUtf8(c) +
                      ") is not in code page 437";
            return false;
        }
        bytes += static_cast<char>(it->second);
    }
    return true;
}

}  // namespace code_page_437

// Build-time tool: turns an 8x16 PC screen font (PSF1 or PSF2, already decompressed) into a
// C++ source holding the 256 glyphs of code page 437 (base/code_page_437.h), found through the
// font's Unicode table; byte 00h stays blank. Usage: psf_to_cpp FONT.psf OUT.cpp. Glyphs the
// font lacks are left blank (and counted).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/code_page_437.h"
#include "base/utf8.h"

namespace {

// Reads four bytes as a little-endian number, so 10 00 00 00 gives 16. The caller makes sure that
// at + 3 lies inside the data. The top byte is widened to unsigned before its shift, which could
// otherwise reach the sign bit of an int.
uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: psf_to_cpp FONT.psf OUT.cpp\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> d{std::istreambuf_iterator<char>(in), {}};
    size_t glyphs = 0, charSize = 0, start = 0;
    bool psf2 = false;
    // More than 32 bytes are required, so that each header field read below, up to offset 31,
    // exists.
    if (d.size() > 32 && d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86) {
        psf2 = true;
        // The header states its own length, so the glyphs are looked for there and not at a fixed
        // offset.
        start = Le32(d, 8);
        glyphs = Le32(d, 16);
        charSize = Le32(d, 20);
        if (Le32(d, 24) != 16 || Le32(d, 28) != 8 || (Le32(d, 12) & 1) == 0) {
            std::fprintf(stderr, "%s: not an 8x16 font with a Unicode table\n", argv[1]);
            return 1;
        }
    } else if (d.size() > 4 && d[0] == 0x36 && d[1] == 0x04) {
        start = 4;
        // In PSF1 bit 0 of the mode byte means 512 glyphs instead of 256, and bit 1 announces the
        // Unicode table.
        glyphs = d[2] & 1 ? 512 : 256;
        charSize = d[3];
        if (charSize != 16 || (d[2] & 2) == 0) {
            std::fprintf(stderr, "%s: not an 8x16 font with a Unicode table\n", argv[1]);
            return 1;
        }
    } else {
        std::fprintf(stderr, "%s: not a PSF font\n", argv[1]);
        return 1;
    }
    // The Unicode table follows the last glyph: with 256 glyphs a PSF1 font has it at 4 + 256 * 16
    // = 4100.
    size_t at = start + glyphs * charSize;
    if (at > d.size()) {
        std::fprintf(stderr, "%s: cut short\n", argv[1]);
        return 1;
    }
    // Code point -> glyph, first glyph wins; sequences (combining forms) are skipped.
    std::map<uint32_t, size_t> glyphOf;
    const std::string_view table(reinterpret_cast<const char*>(d.data()), d.size());
    // The lists stand in glyph order without numbers, so each turn must leave `at` just past its
    // terminator, or later characters go to the wrong glyph.
    for (size_t g = 0; g < glyphs && at < d.size(); ++g) {
        bool inSequence = false;
        if (psf2) {
            // FFh ends a list and FEh opens a sequence; neither byte occurs in UTF-8.
            while (at < d.size() && d[at] != 0xFF) {
                if (d[at] == 0xFE) {
                    inSequence = true;
                    ++at;
                    continue;
                }
                const std::optional<char32_t> cp = base::next_utf8_character(table, at);
                // Characters of a sequence are decoded as well, because decoding is what moves
                // `at` past them.
                if (cp && !inSequence) glyphOf.emplace(*cp, g);
            }
            ++at;
        } else {
            while (at + 1 < d.size()) {
                const uint32_t u = d[at] | d[at + 1] << 8;
                at += 2;
                if (u == 0xFFFF) break;
                if (u == 0xFFFE) {
                    inSequence = true;
                    continue;
                }
                if (!inSequence) glyphOf.emplace(u, g);
            }
        }
    }
    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    std::fprintf(out, "// Generated from %s by psf_to_cpp: the 8x16 glyphs of code page 437.\n",
                 argv[1]);
    std::fprintf(out, "#include \"platform/toolkit/font.h\"\n\n");
    std::fprintf(out, "const std::array<std::array<uint8_t, 16>, 256> kFont8x16 = {{\n");
    int missing = 0;
    for (size_t c = 0; c < 256; ++c) {
        const auto found = glyphOf.find(base::CODE_PAGE_437[c]);
        std::fprintf(out, "    {{");
        for (size_t row = 0; row < 16; ++row) {
            // Glyph 65 of a PSF1 font starts at 4 + 65 * 16 = 1044, one byte for each row.
            const unsigned bits =
                c == 0 || found == glyphOf.end() ? 0u : d[start + found->second * charSize + row];
            std::fprintf(out, "0x%02X%s", bits, row == 15 ? "" : ", ");
        }
        std::fprintf(out, "}},\n");
        if (c != 0 && found == glyphOf.end()) ++missing;
    }
    std::fprintf(out, "}};\n");
    std::fclose(out);
    if (missing > 0) std::printf("psf_to_cpp: %d bytes without a glyph, left blank\n", missing);
    return 0;
}

// Build-time tool: turns an 8x16 PC screen font (PSF1 or PSF2, already decompressed) into a
// C++ source holding the 256 glyphs of code page 437, found through the font's Unicode
// table. Usage: psf_to_cpp FONT.psf OUT.cpp. Glyphs the font lacks are left blank (and counted).
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

// Unicode code points of the 256 bytes of code page 437 (0x00 shown as blank).
constexpr std::array<uint32_t, 256> kCp437 = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020,
    0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B,
    0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036,
    0x0037, 0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041,
    0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C,
    0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062,
    0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D,
    0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077, 0x0078,
    0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1,
    0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551,
    0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568,
    0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588,
    0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5,
    0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1,
    0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F,
    0x00B2, 0x25A0, 0x00A0};

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}

// Decodes one UTF-8 sequence at d[i]; advances i.
uint32_t Utf8(const std::vector<uint8_t>& d, size_t& i) {
    const uint8_t c = d[i++];
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t cp = extra == 3 ? c & 0x07u : extra == 2 ? c & 0x0Fu : extra == 1 ? c & 0x1Fu : c;
    while (extra-- > 0 && i < d.size()) cp = cp << 6 | (d[i++] & 0x3Fu);
    return cp;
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
    if (d.size() > 32 && d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86) {
        psf2 = true;
        start = Le32(d, 8);
        glyphs = Le32(d, 16);
        charSize = Le32(d, 20);
        if (Le32(d, 24) != 16 || Le32(d, 28) != 8 || (Le32(d, 12) & 1) == 0) {
            std::fprintf(stderr, "%s: not an 8x16 font with a Unicode table\n", argv[1]);
            return 1;
        }
    } else if (d.size() > 4 && d[0] == 0x36 && d[1] == 0x04) {
        start = 4;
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
    size_t at = start + glyphs * charSize;
    if (at > d.size()) {
        std::fprintf(stderr, "%s: cut short\n", argv[1]);
        return 1;
    }
    // Code point -> glyph, first glyph wins; sequences (combining forms) are skipped.
    std::map<uint32_t, size_t> glyphOf;
    for (size_t g = 0; g < glyphs && at < d.size(); ++g) {
        bool inSequence = false;
        if (psf2) {
            while (at < d.size() && d[at] != 0xFF) {
                if (d[at] == 0xFE) {
                    inSequence = true;
                    ++at;
                    continue;
                }
                const uint32_t cp = Utf8(d, at);
                if (!inSequence) glyphOf.emplace(cp, g);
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
        const auto found = glyphOf.find(kCp437[c]);
        std::fprintf(out, "    {{");
        for (size_t row = 0; row < 16; ++row) {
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

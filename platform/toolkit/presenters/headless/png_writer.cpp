#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/toolkit/presenters/headless/headless_presenter.h"
#include "platform/toolkit/vga_colors.h"

bool WritePng(const Display::Frame& frame, const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info;
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, Display::kColumns, Display::kLines, 4, PNG_COLOR_TYPE_PALETTE,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_color palette[16];
        for (int i = 0; i < 16; ++i) {
            palette[i] = {kVgaColors[static_cast<size_t>(i)].red,
                          kVgaColors[static_cast<size_t>(i)].green,
                          kVgaColors[static_cast<size_t>(i)].blue};
        }
        png_set_PLTE(png, info, palette, 16);
        png_write_info(png, info);
        std::vector<png_byte> row(Display::kColumns / 2);
        for (int y = 0; y < Display::kLines; ++y) {
            for (int x = 0; x < Display::kColumns; x += 2) {
                const size_t at = static_cast<size_t>(y) * Display::kColumns + static_cast<size_t>(x);
                row[static_cast<size_t>(x / 2)] =
                    static_cast<png_byte>((frame[at] & 0x0F) << 4 | (frame[at + 1] & 0x0F));
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
    } else {
        ok = false;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

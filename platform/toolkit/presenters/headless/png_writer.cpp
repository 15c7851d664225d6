#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/toolkit/presenters/headless/headless_presenter.h"
#include "platform/toolkit/vga_colors.h"

namespace {

constexpr size_t kRowBytes = Display::kColumns / 2;  // four bits a pixel
constexpr size_t kRows = Display::kLines;

// Writes the image through libpng; false when libpng reports an error. A libpng error
// longjmps back to the setjmp here, so no object with a destructor lives in this function and
// nothing read after the jump is changed after the setjmp.
bool WriteImage(png_structp png, png_infop info, std::FILE* file, const png_byte* pixels) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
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
    for (size_t y = 0; y < kRows; ++y) png_write_row(png, pixels + y * kRowBytes);
    png_write_end(png, info);
    return true;
}

}  // namespace

bool WritePng(const Display::Frame& frame, const std::filesystem::path& path) {
    std::vector<png_byte> pixels(kRowBytes * kRows);
    for (size_t at = 0; at < pixels.size(); ++at) {
        pixels[at] =
            static_cast<png_byte>((frame[2 * at] & 0x0F) << 4 | (frame[2 * at + 1] & 0x0F));
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok = png && info && WriteImage(png, info, file, pixels.data());
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

/*
 * Decodes a PNG through libpng's simplified interface into packed RGB and looks pixels up in
 * kVgaColors by exact match. At checks no bounds, so its callers must; VgaColor does so before it
 * calls At. VgaColorAt decodes the whole file on each call, so a test of many pixels does better
 * to keep the image from ReadScreenshot.
 */
#include "tests/support/screenshot_image.h"

#include <png.h>

namespace support {

Rgb ScreenshotImage::At(int x, int y) const {
    // In an image 320 wide, the pixel at 5, 2 starts at byte (2 * 320 + 5) * 3 = 1935.
    const size_t at =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

bool ScreenshotImage::Black(int x, int y) const {
    const Rgb pixel = At(x, y);
    return pixel.red == 0 && pixel.green == 0 && pixel.blue == 0;
}

int ScreenshotImage::VgaColor(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return -1;
    const Rgb pixel = At(x, y);
    for (size_t k = 0; k < kVgaColors.size(); ++k) {
        const Rgb& c = kVgaColors[k];
        if (pixel.red == c.red && pixel.green == c.green && pixel.blue == c.blue) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

std::optional<ScreenshotImage> ReadScreenshot(const std::filesystem::path& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, png.c_str()) == 0) return std::nullopt;
    // Set after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which computes the buffer from it.
    image.format = PNG_FORMAT_RGB;
    ScreenshotImage screenshot;
    screenshot.rgb.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, screenshot.rgb.data(), 0, nullptr) == 0) {
        return std::nullopt;
    }
    screenshot.width = static_cast<int>(image.width);
    screenshot.height = static_cast<int>(image.height);
    return screenshot;
}

int VgaColorAt(const std::filesystem::path& png, int x, int y) {
    const std::optional<ScreenshotImage> image = ReadScreenshot(png);
    return image ? image->VgaColor(x, y) : -1;
}

}  // namespace support

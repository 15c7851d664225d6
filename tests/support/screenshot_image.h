// A screenshot (a PNG file the headless presenter wrote) read back as RGB pixels, for tests
// that look at what the screen showed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/toolkit/vga_colors.h"

namespace support {

struct ScreenshotImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // three bytes a pixel, row after row from the top

    // The pixel at `x`, `y` (inside the image).
    Rgb At(int x, int y) const;
    bool Black(int x, int y) const;
    // The VGA colour index (0 to 15) of the pixel at `x`, `y`; -1 when it lies outside the
    // image or is no VGA colour.
    int VgaColor(int x, int y) const;
};

// The screenshot `png`; nullopt when the file is missing or no PNG.
std::optional<ScreenshotImage> ReadScreenshot(const std::filesystem::path& png);

// The VGA colour index (0 to 15) of the pixel at `x`, `y` of the screenshot `png`; -1 when the
// file cannot be read, the pixel lies outside it or is no VGA colour.
int VgaColorAt(const std::filesystem::path& png, int x, int y);

}  // namespace support

// An image the display draws: one byte per pixel, row by row, each a VGA colour index 0..15;
// any byte above 15 is transparent (what lies beneath shows through). Owned by its object.
#pragma once

#include <cstdint>
#include <vector>

struct DisplayImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width x height

    static constexpr uint8_t kTransparent = 0xFF;
    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

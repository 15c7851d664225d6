// The 8x16 font of the display: 256 glyphs for the bytes of code page 437, one byte per row
// (bit 7 the leftmost pixel). Generated at build time from a console font of
// console-setup-linux (font/psf_to_cpp.cpp).
#pragma once

#include <array>
#include <cstdint>

extern const std::array<std::array<uint8_t, 16>, 256> kFont8x16;

// Code page 437, the PC's character set: the bytes the display's font draws and the fields
// store, and the byte a character typed on a host keyboard layout enters.
#pragma once

#include <cstdint>

// The code page 437 byte of the Unicode character `c`: printable ASCII as it stands, the
// letters, symbols, box and block characters of bytes 80h to FFh; 0 for a control character and
// for every character code page 437 does not hold.
uint8_t CodePage437Byte(char32_t c);

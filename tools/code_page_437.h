// Code page 437, the character set the display draws texts in, against UTF-8, the character set
// of the definitions: every byte is one character and back, so any stored text can be written
// in a definition and any definition's character is the glyph the screen shows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace code_page_437 {

// The character of `byte`: the glyph the display draws for it (0x01 is U+263A, 0xC9 is U+2554),
// except that 0x00 stays U+0000 and 0x0A stays U+000A, the line break of a TEXT object.
char32_t Character(uint8_t byte);

// The UTF-8 text of the code page 437 bytes `bytes`.
std::string ToUtf8(std::string_view bytes);

// The code page 437 bytes of the UTF-8 text `text`. Besides the characters `Character` gives,
// the control characters U+0001 to U+001F and U+007F are taken as the bytes of the same number.
// False when `text` is no UTF-8 or holds a character the code page lacks; `problem` then
// describes it ("character U+20AC (€) is not in code page 437").
bool FromUtf8(std::string_view text, std::string& bytes, std::string& problem);

}  // namespace code_page_437

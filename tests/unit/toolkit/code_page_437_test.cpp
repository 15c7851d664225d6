// Code page 437 against the C library's own table of it (iconv's IBM437), and the characters a
// host keyboard layout types: their code page 437 byte, or nothing.
#include "platform/toolkit/code_page_437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "platform/toolkit/keyboard_device.h"
#include "tests/unit/toolkit/toolkit_fixture.h"

namespace {

// The Unicode character of code page 437 byte `byte`, through iconv.
char32_t FromIconv(uint8_t byte) {
    iconv_t convert = iconv_open("UTF-32LE", "IBM437");
    if (convert == reinterpret_cast<iconv_t>(-1)) return 0;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* from = in;
    char* to = reinterpret_cast<char*>(out);
    size_t inLeft = 1;
    size_t outLeft = sizeof out;
    const size_t done = iconv(convert, &from, &inLeft, &to, &outLeft);
    iconv_close(convert);
    if (done == static_cast<size_t>(-1)) return 0;
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

TEST(CodePage437, EveryPrintableByteIsTheOneOfItsCharacter) {
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        if (byte == 0x7F) continue;
        const char32_t c = FromIconv(static_cast<uint8_t>(byte));
        ASSERT_NE(c, 0u) << "iconv knows no IBM437 byte " << byte;
        EXPECT_EQ(CodePage437Byte(c), byte) << "U+" << std::hex << static_cast<uint32_t>(c);
    }
}

TEST(CodePage437, ControlCharactersAndCharactersItLacksHaveNoByte) {
    for (const char32_t c : {U'\0', U'\t', U'\r', U'\x1b', U'\x7f', U'\x80', U'\x9f', U'€', U'ŀ',
                             U'Œ', U'→', U'☺', U'\U0001F600'}) {
        EXPECT_EQ(CodePage437Byte(c), 0) << "U+" << std::hex << static_cast<uint32_t>(c);
    }
}

class LayoutKeys : public ToolkitFixture {
protected:
    // One press of the key `name` with `shift`, the host layout giving `layoutCharacter`:
    // the events it makes.
    // "none": a host key the PC lacks (scan code 0).
    std::vector<Event> Press(const char* name, uint16_t shift, uint8_t layoutCharacter) {
        HostInput in;
        in.kind = HostInput::Kind::Key;
        if (std::string(name) != "none") {
            const auto key = KeyByName(name);
            in.scanCode = key->scanCode;
            in.extended = key->extended;
        }
        in.shiftState = shift;
        in.layoutKnown = true;
        in.layoutCharacter = layoutCharacter;
        presenter->Feed(in);
        std::vector<Event> made;
        Event e;
        while (events->GetEvent(e, GET_NO_WAIT) == GET_OK) made.push_back(e);
        return made;
    }
};

TEST_F(LayoutKeys, ATypingKeyTypesTheLayoutsCharacterAndOthersKeepThePcCodes) {
    struct Case {
        const char* key;
        uint16_t shift;
        uint8_t layout;  // the layout's character, code page 437 (0: none it holds)
        int events;      // how many events the press makes
        uint16_t raw;
        uint8_t character;
    };
    const Case cases[] = {
        {"2", 0, 0x82, 1, 0x0382, 0x82},            // é on a French layout
        {"leftbracket", 0, 0x81, 1, 0x1A81, 0x81},  // ü on a German layout
        {"minus", 0, 0xE1, 1, 0x0CE1, 0xE1},        // ß
        {"3", SHIFT_LEFT, 0x9C, 1, 0x049C, 0x9C},   // £ on a British layout
        {"semicolon", 0, 0xA4, 1, 0x27A4, 0xA4},    // ñ on a Spanish layout
        {"y", 0, 'z', 1, 0x157A, 'z'},              // a German layout's z
        {"e", 0, 0, 0, 0, 0},                       // a character code page 437 lacks
        // Keys without a typed character keep the PC's codes whatever the layout says.
        {"enter", 0, 0, 1, 0x1C0D, 0x0D},
        {"backspace", 0, 0, 1, 0x0E08, 0x08},
        {"y", SHIFT_CTRL, 'z', 1, 0x1519, 0x19},
        {"y", SHIFT_ALT, 'z', 1, 0x1500, 0},
        {"f1", 0, 0, 1, 0x3B00, 0},
        // A key the PC lacks gives its character alone, as DOS gives a character typed with
        // Alt and the keypad digits; with Ctrl or Alt, or without a character, nothing.
        {"none", 0, 0x82, 1, 0x0082, 0x82},
        {"none", SHIFT_ALT, 0x82, 0, 0, 0},
        {"none", SHIFT_CTRL, 0x82, 0, 0, 0},
        {"none", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::vector<Event> made = Press(c.key, c.shift, c.layout);
        ASSERT_EQ(made.size(), static_cast<size_t>(c.events));
        if (c.events == 0) continue;
        EXPECT_EQ(made[0].type, EV_KEY);
        EXPECT_EQ(made[0].rawCode, c.raw);
        EXPECT_EQ(made[0].character, c.character);
    }
}

}  // namespace

// The DOS name rule: which names DOS holds as they are, and the parts of the alias that stands
// for any other.
#include "base/dos_name_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A valid name has one to eight characters, then at most one dot followed by one to three more.
// "12345678.123" fills both parts, while "123456789" and "12345678.1234" are each one character
// over. Lower case is accepted as it stands.
TEST(DosNameRule, ValidNames) {
    struct Case {
        std::string name;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"GAME.EXE", true},
        {"game.exe", true},
        {"noext", true},
        {"12345678.123", true},
        {"A", true},
        {"a.b", true},
        {"~!@#$%^&.()-", true},
        {"{}'`_.~", true},
        {"PROGRA~1", true},
        {"123456789", false},
        {"12345678.1234", false},  // too long
        {"", false},
        {".", false},
        {"..", false},
        {".profile", false},
        {"a.", false},
        {"two.dots.exe", false},
        {"my prog.exe", false},
        {"tab\tx", false},
        {"line\nfeed", false},
        {"del\x7f", false},
        {"\xe9t\xe9.txt", false},  // only printable ASCII
    };
    for (const Case& c : cases) EXPECT_EQ(base::is_dos_name(c.name), c.valid) << c.name;
    // Each character is tried in both parts, as in "a*b" and "a.*". Both have allowed lengths, so
    // the character alone is what makes them invalid.
    for (const char forbidden : std::string("\"*+,/:;<=>?[\\]|")) {
        EXPECT_FALSE(base::is_dos_name(std::string("a") + forbidden + "b")) << forbidden;
        EXPECT_FALSE(base::is_dos_name(std::string("a.") + forbidden)) << forbidden;
    }
}

// The stem loses spaces, forbidden characters and all dots but the separating one, is put in upper
// case and cut to six characters, which leaves room for "~1". "two.dots.exe" becomes "TWODOTS",
// then "TWODOT", and with its extension "TWODOT~1.EXE". An extension that loses all its
// characters, as in "data.+++", takes its dot with it.
TEST(DosNameRule, AliasParts) {
    struct Case {
        std::string name;
        std::string alias;  // with the number 1
    };
    const std::vector<Case> cases = {
        {"my prog.exe", "MYPROG~1.EXE"},
        {"program files", "PROGRA~1"},
        {"alexander", "ALEXAN~1"},
        {"two.dots.exe", "TWODOT~1.EXE"},  // dots but the last dropped
        {"foo.exex", "FOO~1.EXE"},
        {"x.exe.txt", "XEXE~1.TXT"},
        {"a+b=c[1].bat", "ABC1~1.BAT"},  // forbidden characters dropped
        {"\xe9t\xe9 \xe0 la plage.txt", "TLAPLA~1.TXT"},
        {"line\nfeed", "LINEFE~1"},
        {"x.e e", "X~1.EE"},
        {".profile", "PROFIL~1"},  // a leading dot separates nothing
        {".secret.exe", "SECRET~1.EXE"},
        {"+++.exe", "~1.EXE"},  // nothing of the base is left
        {"readme.", "README~1"},
        {"data.+++", "DATA~1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::alias_name(base::alias_stem(c.name), base::alias_extension(c.name), 1),
                  c.alias)
            << c.name;
        // An alias has to pass the rule itself, even "~1.EXE" with its empty stem, since it is
        // used as a DOS name.
        EXPECT_TRUE(base::is_dos_name(c.alias)) << c.alias;
    }
}

// The stem gives way so that stem, tilde and number fit in eight characters. "~10" takes three and
// leaves five, hence "MYPRO"; "~1234567" takes all eight and leaves none. "AB" with "~100" makes
// six and is not cut.
TEST(DosNameRule, LargerNumbersShortenTheStem) {
    EXPECT_EQ(base::alias_name("MYPROG", "EXE", 9), "MYPROG~9.EXE");
    EXPECT_EQ(base::alias_name("MYPROG", "EXE", 10), "MYPRO~10.EXE");
    EXPECT_EQ(base::alias_name("MYPROG", "", 123456), "M~123456");
    EXPECT_EQ(base::alias_name("MYPROG", "", 1234567), "~1234567");
    EXPECT_EQ(base::alias_name("AB", "C", 100), "AB~100.C");
}

}  // namespace

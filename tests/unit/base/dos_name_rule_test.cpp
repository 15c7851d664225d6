// The DOS name rule: which names DOS holds as they are, and the parts of the alias that stands
// for any other.
#include "base/dos_name_rule.h"

#include <gtest/gtest.h>

#include <cstdint>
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

// The hash has fixed constants: these aliases are the same on every host and in every run,
// and entries stored with them keep naming their files after an update.
TEST(DosNameRule, AliasesOfHostNames) {
    struct Case {
        std::string name;
        std::string alias;
    };
    const std::vector<Case> cases = {
        {"my prog.exe", "MYP~EXVU.EXE"},
        {"My Prog.exe", "MYP~CHV7.EXE"},  // the hash keeps the case of the name
        {"MY PROG.EXE", "MYP~GZNP.EXE"},
        {"program files", "PRO~ZFSG"},
        {"alexander", "ALE~870J"},
        {"two.dots.exe", "TWO~2BAN.EXE"},  // dots but the last dropped
        {"foo.exex", "FOO~AM9D.EXE"},
        {"x.exe.txt", "XEX~730F.TXT"},
        {"a+b=c[1].bat", "ABC~NO38.BAT"},  // forbidden characters dropped
        {"\xe9t\xe9 \xe0 la plage.txt", "TLA~XKV1.TXT"},
        {"line\nfeed", "LIN~MFMW"},
        {"x.e e", "X~YITM.EE"},
        {".profile", "PRO~6QGA"},  // a leading dot separates nothing
        {".secret.exe", "SEC~KEMY.EXE"},
        {"+++.exe", "~PMQZ.EXE"},  // nothing of the base is left
        {"readme.", "REA~N6WG"},
        {"data.+++", "DAT~V4EO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("host name \"" + c.name + "\"");
        EXPECT_EQ(base::alias_of(c.name), c.alias);
        EXPECT_EQ(base::alias_name(base::alias_stem(c.name), base::alias_hash(c.name),
                                   base::alias_extension(c.name)),
                  c.alias);
        EXPECT_TRUE(base::is_dos_name(c.alias));
    }
}

TEST(DosNameRule, HashDigitsAndLaterSteps) {
    EXPECT_EQ(base::alias_name("MYP", 0, "EXE"), "MYP~0000.EXE");
    EXPECT_EQ(base::alias_name("MYP", 35, ""), "MYP~000Z");
    EXPECT_EQ(base::alias_name("", 36 * 36 * 36, "C"), "~1000.C");
    EXPECT_EQ(base::alias_name("MYP", base::ALIAS_HASH_RANGE - 1, "EXE"), "MYP~ZZZZ.EXE");
    // A later step counts on from the name's own hash, round the range.
    const std::string name = "my prog.exe";
    const std::uint32_t own = base::alias_hash(name);
    for (const std::uint32_t step : {1u, 2u, 35u, base::ALIAS_HASH_RANGE - 1}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(base::alias_of(name, step),
                  base::alias_name("MYP", (own + step) % base::ALIAS_HASH_RANGE, "EXE"));
    }
    EXPECT_EQ(base::alias_of(name, base::ALIAS_HASH_RANGE), base::alias_of(name));
}

}  // namespace

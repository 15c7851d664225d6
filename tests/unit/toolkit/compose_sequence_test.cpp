// Dead keys and the Multi key combined with the keys after them: by the rules of a small
// compose file of the test's own (XCOMPOSEFILE), and without any rules to be found.
#include "platform/toolkit/presenters/sdl/compose_sequence.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/scratch_directory.h"

namespace {

// One key sequence and its result. Both lists have the same length, because Check appends one
// character for each keysym, a 0 included.
struct Case {
    const char* what;
    std::vector<uint32_t> keysyms;
    std::u32string typed;  // what each press typed, 0 for nothing
};

// An environment variable set for the life of the object and put back after.
class Variable {
public:
    Variable(const char* name, const std::string& value) : name_(name) {
        // The old value is copied before setenv runs, since the pointer getenv returns may not
        // survive a change of the variable.
        if (const char* old = getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    // An optional keeps "was not set" apart from "was set to an empty string", so a variable that
    // did not exist is removed again instead of being left empty.
    ~Variable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // The pointer is kept, not the text, so the name must outlive the object; the tests pass
    // string literals.
    const char* name_;
    std::optional<std::string> old_;
};

class ComposeSequenceTest : public testing::Test {
protected:
    void SetUp() override { directory_ = support::ScratchDirectory("compose"); }
    void TearDown() override { support::RemoveScratchDirectory(directory_); }

    static void Check(const Case& c) {
        SCOPED_TRACE(c.what);
        // A new sequence for each case, so a dead key left pending by one case cannot reach the
        // next. It is built while the caller's environment variables are in force.
        ComposeSequence sequence;
        std::u32string typed;
        for (const uint32_t keysym : c.keysyms) typed += sequence.Take(keysym);
        EXPECT_EQ(typed, c.typed);
    }

    std::filesystem::path directory_;
};

TEST_F(ComposeSequenceTest, FollowsTheRulesOfTheComposeFile) {
    const std::filesystem::path rules = directory_ / "Compose";
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // rules are complete on disk before a sequence is made.
    std::ofstream(rules) << "<dead_acute> <e> : \"\u00E9\" eacute\n"
                            "<dead_acute> <space> : \"'\" apostrophe\n"
                            "<dead_circumflex> <e> : \"\u00EA\" ecircumflex\n"
                            "<Multi_key> <o> <c> : \"\u00A9\" copyright\n";
    const Variable file("XCOMPOSEFILE", rules.string());
    // The rules decide which accent a blank gives: dead_acute has a rule for it and types an
    // apostrophe, dead_circumflex has none and falls back to its own accent. In the broken
    // sequence the first q is swallowed and ends it, so the second q types normally.
    const Case cases[] = {
        {"a plain key", {XKB_KEY_a}, U"a"},
        {"a dead key and a letter", {XKB_KEY_dead_acute, XKB_KEY_e}, {0, U'\u00E9'}},
        {"Shift between them passes",
         {XKB_KEY_dead_circumflex, XKB_KEY_Shift_L, XKB_KEY_e},
         {0, 0, U'\u00EA'}},
        {"a blank after a dead key: the rule", {XKB_KEY_dead_acute, XKB_KEY_space}, {0, U'\''}},
        {"a blank after a dead key without a rule: the accent",
         {XKB_KEY_dead_circumflex, XKB_KEY_space},
         {0, U'^'}},
        {"a key that breaks the sequence types nothing, the next one itself",
         {XKB_KEY_dead_acute, XKB_KEY_q, XKB_KEY_q},
         {0, 0, U'q'}},
        {"the Multi key", {XKB_KEY_Multi_key, XKB_KEY_o, XKB_KEY_c}, {0, 0, U'\u00A9'}},
        {"one sequence after another",
         {XKB_KEY_dead_acute, XKB_KEY_e, XKB_KEY_dead_acute, XKB_KEY_e},
         {0, U'\u00E9', 0, U'\u00E9'}},
    };
    for (const Case& c : cases) Check(c);
}

TEST_F(ComposeSequenceTest, WithoutRulesADeadKeyGivesItsAccentBeforeABlankOnly) {
    // No compose file anywhere: none named, none in the home directory, a locale without one.
    const Variable file("XCOMPOSEFILE", (directory_ / "missing").string());
    const Variable home("HOME", directory_.string());
    const Variable config("XDG_CONFIG_HOME", directory_.string());
    // LC_ALL takes precedence over LANG and the single LC_ variables, so whatever the host sets
    // there has no effect.
    const Variable locale("LC_ALL", "xx_XX.NOWHERE");
    // Unlike a key that breaks a sequence under the rules, a letter after a dead key is typed here
    // and it is the accent that is lost. The blank after dead_acute gives U+00B4, not the
    // apostrophe of the other test's rule.
    const Case cases[] = {
        {"a blank", {XKB_KEY_dead_acute, XKB_KEY_space}, {0, U'\u00B4'}},
        {"a letter", {XKB_KEY_dead_circumflex, XKB_KEY_e}, {0, U'e'}},
        {"Shift between", {XKB_KEY_dead_tilde, XKB_KEY_Shift_L, XKB_KEY_space}, {0, 0, U'~'}},
        {"a plain blank", {XKB_KEY_space}, U" "},
    };
    for (const Case& c : cases) Check(c);
}

}  // namespace

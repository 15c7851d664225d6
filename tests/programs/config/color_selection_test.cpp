// The colour window: a scheme button shows its scheme at once on the whole screen, cancel
// brings back the stored one, save stores the scheme shown; read from the screen background
// of screenshots and from orbiksys.cfg.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "store/data_files.h"
#include "tests/programs/config/ocfg4_scenario.h"
#include "tests/support/screenshot_image.h"

namespace {

using ocfg4_test::file_bytes;
using ocfg4_test::write_settings;

// The colours of the screen background in a screenshot: its two pixels at the top left, which
// no window covers (one colour for a solid background, two for a checkerboard).
std::set<int> background(const std::filesystem::path& png) {
    // A set ignores order and repeats, so {0, 9} matches whichever of the two pixels is black, and
    // two equal pixels collapse to one element.
    return {support::VgaColorAt(png, 0, 0), support::VgaColorAt(png, 1, 0)};
}

// The background each scheme gives the screen.
std::set<int> background_of(int scheme) {
    // Schemes 1 and 2 give the same {7}, so a check of the background cannot tell one from the
    // other; a test that must know which was chosen has to look at the settings file. Scheme 6 and
    // all numbers not listed take the default.
    switch (scheme) {
        case 1:
        case 2:
            return {7};
        case 3:
            return {0, 9};
        case 4:
            return {3};
        case 5:
            return {0, 8};
        default:
            return {0, 6};
    }
}

// The quit key is joined straight onto the script, so a script must end with a newline and leave
// the main window in front to receive it.
ocfg4_test::Ocfg4Run run(const std::filesystem::path& dir, const std::string& script) {
    return ocfg4_test::run_ocfg4(dir, {script + "key alt+q\n", {}, {}, false});
}

TEST(ColorWindow, SchemesShowAtOnceAndCancelBringsBackTheStoredOne) {
    const auto dir = ocfg4_test::prepare_directory("colors-cancel");
    write_settings(dir, "5", "I", "4", "10");
    // Read before the program starts, so that the comparison at the end covers the whole file and
    // not just the scheme.
    const std::string before = file_bytes(dir / SETTINGS_FILE_NAME);
    const auto r = run(dir,
                       "key alt+c\nscreenshot open.png\nclick COLOR_SCHEME_3\n"
                       "screenshot three.png\nclick COLOR_SCHEME_6\nscreenshot six.png\n"
                       "click COLOR_CANCEL\nscreenshot cancelled.png\n");
    EXPECT_EQ(r.program.exitCode, 0) << ocfg4_test::describe(r);
    // Fatal on a wrong count, because the loop below indexes the screenshots by position.
    ASSERT_EQ(r.program.screenshots.size(), 4u) << ocfg4_test::describe(r);
    // The stored 5 on opening, the two schemes clicked, then 5 again after cancel.
    const std::vector<int> shown{5, 3, 6, 5};
    for (size_t k = 0; k < shown.size(); ++k) {
        EXPECT_EQ(background(r.program.screenshots[k]), background_of(shown[k]))
            << r.program.screenshots[k];
    }
    // The focus is expected on the first button although scheme 5 is the stored one.
    EXPECT_GE(r.find({"^COLOR_WINDOW OCFG_MAIN_WINDOW", "focus=COLOR_SCHEME_1"}), 0)
        << ocfg4_test::describe(r);
    // The search starts at screen 1, so the main window shown at the start does not count; it has
    // to come back in front after the colour window.
    EXPECT_GE(r.find({"^OCFG_MAIN_WINDOW |"}, 1), 0) << ocfg4_test::describe(r);
    EXPECT_EQ(file_bytes(dir / SETTINGS_FILE_NAME), before);
}

TEST(ColorWindow, SaveStoresTheSchemeShownAndClosesWithoutAMessage) {
    const auto dir = ocfg4_test::prepare_directory("colors-save");
    write_settings(dir, "4", "I", "4", "10");
    const auto r = run(dir, "key alt+c\nclick COLOR_SCHEME_2\nkey alt+s\nscreenshot saved.png\n");
    EXPECT_EQ(r.program.exitCode, 0) << ocfg4_test::describe(r);
    EXPECT_EQ(r.find({"INFO_WINDOW"}), -1) << ocfg4_test::describe(r);
    EXPECT_GE(r.find({"^OCFG_MAIN_WINDOW |"}, 1), 0) << ocfg4_test::describe(r);
    ASSERT_EQ(r.program.screenshots.size(), 1u);
    EXPECT_EQ(background(r.program.screenshots[0]), background_of(2));
    // The background is {7} for scheme 1 as well, so the stored bytes are what prove that 2 was
    // saved.
    const std::string stored = file_bytes(dir / SETTINGS_FILE_NAME);
    ASSERT_EQ(stored.size(), 11u);
    // The length is passed because a string built from the bare literal would stop before the zero
    // byte.
    EXPECT_EQ(stored.substr(1, 2), std::string("2\0", 2));
    // The literals are split so that "\0" followed by a digit is not read as one longer octal
    // escape. The remaining fields take 2 + 2 + 3 = 7 bytes, which with the 4 before them make the
    // 11 checked above.
    EXPECT_EQ(stored.substr(4), std::string("I\0"
                                            "4\0"
                                            "10\0",
                                            7));
}

TEST(ColorWindow, SaveWithoutTryingASchemeKeepsTheStoredOne) {
    const auto dir = ocfg4_test::prepare_directory("colors-keep");
    write_settings(dir, "4", "I", "4", "10");
    const std::string before = file_bytes(dir / SETTINGS_FILE_NAME);
    const auto r = run(dir, "key alt+c\nscreenshot open.png\nkey alt+s\n");
    EXPECT_EQ(r.program.exitCode, 0) << ocfg4_test::describe(r);
    ASSERT_EQ(r.program.screenshots.size(), 1u);
    EXPECT_EQ(background(r.program.screenshots[0]), background_of(4));
    EXPECT_EQ(file_bytes(dir / SETTINGS_FILE_NAME), before);
}

// Without a settings record Save still stores the scheme: in the default record, as orbik
// writes it at its start.
TEST(ColorWindow, WithoutASettingsRecordCancelShowsTheDefaultSchemeAndSaveWritesTheRecord) {
    const auto dir = ocfg4_test::prepare_directory("colors-no-record");
    const auto r = run(dir,
                       "key alt+c\nclick COLOR_SCHEME_1\nclick COLOR_CANCEL\n"
                       "screenshot cancelled.png\nkey alt+c\nclick COLOR_SCHEME_3\n"
                       "key alt+s\n");
    EXPECT_EQ(r.program.exitCode, 0) << ocfg4_test::describe(r);
    ASSERT_EQ(r.program.screenshots.size(), 1u);
    EXPECT_EQ(background(r.program.screenshots[0]), background_of(5));
    const auto expected = ocfg4_test::prepare_directory("colors-default-record");
    write_settings(expected, "3", "L", "4", "10");
    EXPECT_EQ(file_bytes(dir / SETTINGS_FILE_NAME), file_bytes(expected / SETTINGS_FILE_NAME));
}

}  // namespace

// The keyboard in the menu, new-menu, rename, system settings, colour and sort windows: where
// the focus is when each opens, and the Tab order of the system settings fields.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/programs/config2/config2_scenarios.h"

namespace {

struct FocusCase {
    const char* keys;     // from the main window
    const char* screen;   // the window stack it opens, front first
    const char* focus;
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.screen; }

class WindowFocus : public ::testing::TestWithParam<FocusCase> {};

TEST_P(WindowFocus, EachWindowOpensWithTheFocusOnItsFirstFieldOrList) {
    const FocusCase& c = GetParam();
    const auto dir = ocfg4_test::prepare_directory(
        "keys-focus", {ocfg4_test::menu_record("Games"), ocfg4_test::program_entry("Doom")});
    config2_test::write_settings(dir, "5", "I", "4", "10");
    // The script then runs out: the run ends there, which is all this test needs.
    const auto r = ocfg4_test::run_ocfg4(dir, {c.keys, {}, {}, false});
    EXPECT_GE(r.find({std::string("^") + c.screen + " |", std::string("focus=") + c.focus + " |"}),
              0)
        << c.screen << "\n" << ocfg4_test::describe(r);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowFocus,
    ::testing::Values(
        FocusCase{"key alt+m\n", "OCFG_MENU_WINDOW OCFG_MAIN_WINDOW", "OCFG_MENU_LIST"},
        FocusCase{"key alt+m\nkey alt+n\n", "OCFG_M_ADD_WINDOW OCFG_MENU_WINDOW OCFG_MAIN_WINDOW",
                  "OCFG_MENU_NAME"},
        FocusCase{"key alt+m\nkey down\nkey enter\nkey alt+r\n",
                  "OCFG_M_EDIT_WINDOW OCFG_MENU_WINDOW OCFG_MAIN_WINDOW", "OCFG_MENU_EDIT"},
        FocusCase{"key alt+y\n", "OCFG_SYSTEM_CONFIG OCFG_MAIN_WINDOW", "OCFG_TIME"},
        FocusCase{"key alt+c\n", "COLOR_WINDOW OCFG_MAIN_WINDOW", "COLOR_SCHEME_1"},
        FocusCase{"key alt+o\n", "OCFG_SORT_WINDOW OCFG_MAIN_WINDOW", "OCFG_SORT_1"}));

TEST(SystemSettingsKeys, TabGoesFromTheTimeToTheDateTheBlankDelayAndTheLogoInterval) {
    const auto dir = ocfg4_test::prepare_directory("keys-tab");
    config2_test::write_settings(dir, "5", "I", "4", "10");
    const auto r = ocfg4_test::run_ocfg4(
        dir, {"key alt+y\nkey tab\nkey tab\nkey tab\nkey tab\nkey alt+c\nkey alt+q\n", {}, {}, false});
    EXPECT_EQ(r.program.exitCode, 0) << ocfg4_test::describe(r);
    int at = 0;
    for (const char* focus : {"OCFG_TIME", "OCFG_DATE", "OCFG_BLANK", "OCFG_BOUNCE",
                              "OCFG_SYSTEM_SET"}) {
        at = r.find({"^OCFG_SYSTEM_CONFIG", std::string("focus=") + focus + " |"}, at);
        EXPECT_GE(at, 0) << focus << "\n" << ocfg4_test::describe(r);
        if (at < 0) return;
    }
}

}  // namespace

// The keyboard in the menu, new-menu, rename, system settings, colour and sort windows: where
// the focus is when each opens, the Tab order of the system settings fields, and the Alt and
// number keys of the scheme and sort buttons.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "store/data_files.h"
#include "tests/programs/config/ocfg4_scenario.h"
#include "tests/support/screenshot_image.h"

namespace {

// One row plays `keys` from the main window; `screen` and `focus` are then looked for together in
// one search, so both must belong to the same recorded state.
struct FocusCase {
    const char* keys;    // from the main window
    const char* screen;  // the window stack it opens, front first
    const char* focus;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in its
// output.
void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.screen; }

class WindowFocus : public ::testing::TestWithParam<FocusCase> {};

TEST_P(WindowFocus, EachWindowOpensWithTheFocusOnItsFirstFieldOrList) {
    const FocusCase& c = GetParam();
    const auto dir =
        ocfg4_test::prepare_directory("keys-focus", {ocfg4_test::menu_record("Games"),
                                                     ocfg4_test::program_entry("Doom")});
    ocfg4_test::write_settings(dir, "5", "I", "4", "10");
    // The script then runs out: the run ends there, which is all this test needs.
    const auto r = ocfg4_test::run_ocfg4(dir, {c.keys, {}, {}, false});
    // The closing " |" belongs to the text looked for, so a longer control name that merely begins
    // with OCFG_SORT_1 does not count, nor does a stack with further windows behind the main one.
    EXPECT_GE(r.find({std::string("^") + c.screen + " |", std::string("focus=") + c.focus + " |"}),
              0)
        << c.screen << "\n"
        << ocfg4_test::describe(r);
}

// The rename row moves down and presses Enter in the menu list before Alt+R; the other rows get to
// their window with Alt keys alone.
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

// Four Tab presses give five stops, counting the field that has the focus at the start; the fifth
// is the Set button.
TEST(SystemSettingsKeys, TabGoesFromTheTimeToTheDateTheBlankDelayAndTheLogoInterval) {
    const auto dir = ocfg4_test::prepare_directory("keys-tab");
    ocfg4_test::write_settings(dir, "5", "I", "4", "10");
    const auto r = ocfg4_test::run_ocfg4(
        dir,
        {"key alt+y\nkey tab\nkey tab\nkey tab\nkey tab\nkey alt+c\nkey alt+q\n", {}, {}, false});
    EXPECT_EQ(r.program.exitCode, 0) << ocfg4_test::describe(r);
    int at = 0;
    for (const char* focus :
         {"OCFG_TIME", "OCFG_DATE", "OCFG_BLANK", "OCFG_BOUNCE", "OCFG_SYSTEM_SET"}) {
        // Each search starts from the place of the last hit, so the stops have to turn up in this
        // order.
        at = r.find({"^OCFG_SYSTEM_CONFIG", std::string("focus=") + focus + " |"}, at);
        EXPECT_GE(at, 0) << focus << "\n" << ocfg4_test::describe(r);
        // A miss leaves -1 in `at`, which is no place to start the next search from.
        if (at < 0) return;
    }
}

// The file starts with scheme 5 and the script shows 6 before 4, so a stored "4" can only be the
// scheme chosen last before Alt+S.
TEST(ColorWindowKeys, AltAndTheSchemeNumberShowsItAndAltSSavesIt) {
    const auto dir = ocfg4_test::prepare_directory("keys-colors");
    ocfg4_test::write_settings(dir, "5", "I", "4", "10");
    const auto r = ocfg4_test::run_ocfg4(
        dir, {"key alt+c\nkey alt+6\nscreenshot six.png\nkey alt+4\nkey alt+s\nkey alt+q\n",
              {},
              {},
              false});
    EXPECT_EQ(r.program.exitCode, 0) << ocfg4_test::describe(r);
    // An assertion, not an expectation, because the pixel checks below index screenshot 0.
    ASSERT_EQ(r.program.screenshots.size(), 1u) << ocfg4_test::describe(r);
    // Scheme 6: a checkerboard of black and brown behind the windows.
    EXPECT_EQ((std::set<int>{support::VgaColorAt(r.program.screenshots[0], 0, 0),
                             support::VgaColorAt(r.program.screenshots[0], 1, 0)}),
              (std::set<int>{0, 6}));
    // Byte 0 is the record's leading mark and the scheme's text starts at byte 1. The length 2 is
    // needed: without it the expected string would end at its NUL and be just "4".
    EXPECT_EQ(ocfg4_test::file_bytes(dir / SETTINGS_FILE_NAME).substr(1, 2), std::string("4\0", 2));
}

// Every case prepares the directory anew with the same three records, so no order is carried over
// from the case before.
TEST(SortWindowKeys, AltAndTheSortNumberSortsAndAltCCloses) {
    struct Case {
        const char* key;
        std::vector<std::string> order;
    };
    // The records differ only in description, so orders 1 and 3 agree here, as do 2 and 4.
    // Capitals come first: 'A' is 65 and 'a' is 97. Alt+C must leave the order written, beta,
    // Alpha, alpha.
    for (const Case& c :
         {Case{"alt+1", {"Alpha", "alpha", "beta"}}, Case{"alt+2", {"beta", "alpha", "Alpha"}},
          Case{"alt+3", {"Alpha", "alpha", "beta"}}, Case{"alt+4", {"beta", "alpha", "Alpha"}},
          Case{"alt+c", {"beta", "Alpha", "alpha"}}}) {
        const auto dir =
            ocfg4_test::prepare_directory("keys-sort", {ocfg4_test::program_entry("beta"),
                                                        ocfg4_test::program_entry("Alpha"),
                                                        ocfg4_test::program_entry("alpha")});
        const bool sorts = std::string(c.key) != "alt+c";
        // A sort brings up a message that Enter has to close before Alt+Q; closing the window
        // brings none, so that script has no Enter.
        const auto r = ocfg4_test::run_ocfg4(dir, {"key alt+o\nkey " + std::string(c.key) + "\n" +
                                                       (sorts ? "key enter\n" : "") + "key alt+q\n",
                                                   {},
                                                   {},
                                                   false});
        EXPECT_EQ(r.program.exitCode, 0) << c.key << "\n" << ocfg4_test::describe(r);
        // Checked both ways: the message must be there after a sort and must be absent after
        // Alt+C.
        EXPECT_EQ(r.find({"INFO_L1=Sort Completed!"}) >= 0, sorts) << c.key;
        std::vector<std::string> order;
        for (const auto& record : ocfg4_test::read_entries(dir))
            order.push_back(record.description);
        EXPECT_EQ(order, c.order) << c.key;
    }
}

}  // namespace

// The main menu: what each button opens, and the refusals on an entry file without records.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/program_state.h"
#include "common/toolkit_session.h"
#include "config/config_state.h"
#include "config/main_menu.h"
#include "config/name_tables.h"
#include "config/window_access.h"
#include "platform/toolkit/button.h"
#include "store/data_files.h"
#include "tests/programs/config/ocfg4_scenario.h"

namespace ocfg4_test {
namespace {

namespace fs = std::filesystem;

// One row of the table. The name becomes both the scratch directory and the test's name, so it
// must be unique and made of letters, digits and underscores. With no entries, prepare_directory
// writes no entry file at all, which is how the refusal cases get their empty start.
struct MenuCase {
    const char* name;
    std::vector<EntryRecord> entries;
    const char* script;
    // The report shows the text of an object only if it is named here or is one of the shared box
    // texts, so a last_screen part such as OCFG_ENTRY_LIST=[] needs its object in this list, while
    // INFO_L1 does not.
    std::vector<std::string> watch;
    std::vector<std::string> last_screen;  // parts of the screen after the script
};

// GoogleTest prints a failing parameter through this operator; the script says which keys led to
// the failure.
std::ostream& operator<<(std::ostream& out, const MenuCase& c) { return out << c.script; }

class Ocfg4MainMenu : public ::testing::TestWithParam<MenuCase> {};

// Plays the row's keys in a fresh directory and looks at nothing but the screen they end on. The
// intermediate screens are printed by describe if a check fails.
TEST_P(Ocfg4MainMenu, OpensWhatTheButtonSays) {
    const MenuCase& c = GetParam();
    const Ocfg4Run run =
        run_ocfg4(prepare_directory(c.name, c.entries), {c.script, c.watch, {}, false});
    // No script in the table is meant to end the program, so a run has to stop because its steps
    // ran out. In the modal row, an Alt+Q that reached the main window would quit early and fail
    // here.
    EXPECT_TRUE(run.program.ScriptExhausted()) << describe(run);
    // Must stop the test: with no screens the expected index below would be -1, which is also what
    // find returns for no match, and the check would pass without having seen anything.
    ASSERT_FALSE(run.screens.empty()) << describe(run);
    // Starting at the last index leaves find a single screen to examine. With three screens it
    // starts at 2 and returns either 2 or -1, so a match on an earlier screen cannot count.
    EXPECT_EQ(run.find(c.last_screen, static_cast<int>(run.screens.size()) - 1),
              static_cast<int>(run.screens.size()) - 1)
        << c.script << "\n"
        << describe(run);
}

// Dos lies one level below Games. Its parent is given as the upper-case path MAIN/GAMES although
// the record of that menu is named Games.
const std::vector<EntryRecord> kMenusOnly = {menu_record("Games"),
                                             menu_record("Dos", "MAIN/GAMES")};
// Menus and programs are mixed, and spread over two levels, so that filtering shows: at MAIN the
// edit list may hold Arcade but not Pinball. The lower-case tools shows that menu paths are turned
// into upper case.
const std::vector<EntryRecord> kMenusAndEntries = {menu_record("Games"), program_entry("Arcade"),
                                                   menu_record("Dos", "MAIN/GAMES"),
                                                   program_entry("Pinball", "MAIN/GAMES"),
                                                   menu_record("tools")};

// A leading ^ ties a part to the start of the screen, where the windows stand front first. A
// closing bar ends a value: "OCFG_ADD_EDIT_PASS= |" matches only an empty password, and the bar in
// the modal row rules out a further window behind the main one.
INSTANTIATE_TEST_SUITE_P(
    Table, Ocfg4MainMenu,
    ::testing::Values(
        MenuCase{"edit_empty",
                 {},
                 "key alt+e\n",
                 {},
                 {"^INFO_WINDOW OCFG_MAIN_WINDOW", "INFO_L1=There are no Orbik entries to",
                  "INFO_L2=process!"}},
        MenuCase{"edit_empty_ok",
                 {},
                 "key alt+e\nkey enter\n",
                 {},
                 {"^OCFG_MAIN_WINDOW | focus=OCFG_MAIN_EDIT"}},
        MenuCase{"sort_empty",
                 {},
                 "key alt+o\n",
                 {},
                 {"^INFO_WINDOW OCFG_MAIN_WINDOW", "INFO_L1=There are no Orbik entries to"}},
        // Delete has no such test: its window opens with an empty list.
        MenuCase{"delete_empty",
                 {},
                 "key alt+d\n",
                 {"OCFG_ENTRY_WINDOW", "OCFG_ENTRY_LIST"},
                 {"^OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW", "OCFG_ENTRY_WINDOW=Delete Entry...",
                  "OCFG_ENTRY_LIST=[]"}},
        // Menu records pass the test; the list shows program entries only.
        MenuCase{"edit_menus_only",
                 kMenusOnly,
                 "key alt+e\n",
                 {"OCFG_ENTRY_WINDOW", "OCFG_ENTRY_MENU", "OCFG_ENTRY_LIST"},
                 {"^OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW", "OCFG_ENTRY_WINDOW=Edit Entry...",
                  "OCFG_ENTRY_MENU=MAIN", "OCFG_ENTRY_LIST=[]"}},
        MenuCase{"edit_lists_main",
                 kMenusAndEntries,
                 "key alt+e\n",
                 {"OCFG_ENTRY_LIST"},
                 {"focus=OCFG_ENTRY_LIST", "OCFG_ENTRY_LIST=[Arcade]"}},
        MenuCase{"sort_opens",
                 kMenusAndEntries,
                 "key alt+o\n",
                 {},
                 {"^OCFG_SORT_WINDOW OCFG_MAIN_WINDOW"}},
        MenuCase{"add",
                 {},
                 "key alt+a\n",
                 {"OCFG_ADD_EDIT_WINDOW", "OCFG_ADD_EDIT_MENU", "OCFG_ADD_EDIT_PASS"},
                 {"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW", "focus=OCFG_ADD_EDIT_DESC",
                  "OCFG_ADD_EDIT_WINDOW=Add Entry", "OCFG_ADD_EDIT_MENU=MAIN",
                  "OCFG_ADD_EDIT_PASS= |"}},
        // Every sub-menu of every level, in file order, as full upper-case paths.
        MenuCase{"menus",
                 kMenusAndEntries,
                 "key alt+m\n",
                 {"OCFG_CURRENT_MENU", "OCFG_MENU_LIST"},
                 {"^OCFG_MENU_WINDOW OCFG_MAIN_WINDOW", "OCFG_CURRENT_MENU=MAIN",
                  "OCFG_MENU_LIST=[MAIN,MAIN/GAMES,MAIN/GAMES/DOS,MAIN/TOOLS]"}},
        MenuCase{"colours", {}, "key alt+c\n", {}, {"^COLOR_WINDOW OCFG_MAIN_WINDOW"}},
        MenuCase{"system", {}, "key alt+y\n", {}, {"^OCFG_SYSTEM_CONFIG OCFG_MAIN_WINDOW"}},
        // A modal task window: the main window's hot keys do not reach through it.
        MenuCase{"modal",
                 {},
                 "key alt+a\nkey alt+q\nkey alt+d\n",
                 {},
                 {"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW |"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Settings fields that fill their record fields completely (no terminator) show whole.
TEST(Ocfg4MainMenuSettings, SystemSettingsShowTheStoredDelayAndIntervalWhole) {
    const fs::path directory = prepare_directory("settings_full");
    {
        // The inner block closes the stream, and so writes the file out, before the child opens
        // it.
        std::ofstream settings(directory / "orbiksys.cfg", std::ios::binary);
        // Eleven bytes with nothing between 60 and 120. Code that read the delay up to a
        // terminator would run on into the interval and show 60120. A char array, unlike a string
        // literal, gets no terminator added, so sizeof gives exactly the bytes listed.
        const char record[] = {'c', '3', '\0', '\0', 'I', '\0', '6', '0', '1', '2', '0'};
        settings.write(record, sizeof record);
    }
    const Ocfg4Run run =
        run_ocfg4(directory, {"key alt+y\n", {"OCFG_BLANK", "OCFG_BOUNCE"}, {}, false});
    // The main window is reported before the key is played, so the settings window comes on a
    // later screen; any index from 0 up will do.
    EXPECT_GE(run.find({"^OCFG_SYSTEM_CONFIG", "OCFG_BLANK=60", "OCFG_BOUNCE=120"}), 0)
        << describe(run);
}

// No button of the main window carries a value outside the handler's table, so a button made
// here calls it, in a child with the main window open and the add editor's state set; the
// child prints what the call left: the windows, front first, the queued events and the state.
struct ValueCase {
    int value;
    // Compared from just after "after: " to the end of the line, so the text must be complete and
    // its spacing must match the printf format below.
    const char* after;  // the child's report
};

std::ostream& operator<<(std::ostream& out, const ValueCase& c) { return out << c.value; }

class Ocfg4MainMenuValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(Ocfg4MainMenuValue, AValueOutsideTheTableOnlyRecordsTheChoice) {
    const ValueCase& c = GetParam();
    harness::ProgramSpec spec;
    spec.directory = prepare_directory("value" + std::to_string(c.value));
    spec.main = [value = c.value] {
        if (!start_toolkit(RESOURCE_FILE)) return 1;
        SetObjectTable(object_table);
        SetUserTable(user_table);
        // The entry file open, as the program has it (one it cannot open refuses Add).
        entry_file.open(ENTRY_FILE_NAME);
        define_entry_fields(entry_file, RF_NO_READ);
        open_window("OCFG_MAIN_WINDOW");
        current_menu = "MAIN/GAMES";
        std::strcpy(entry_password, "secret");
        password_prompt_open = 1;
        main_menu_choice = 0;
        Button button(0, 0, 10, "X", 0, 0, ocfg_main_menu, value);
        Event event;
        event.type = CC_SELECT;
        ocfg_main_menu(&button, event, CC_SELECT);
        std::string windows;
        for (Window* window : window_manager->Windows())
            windows.append(window->stringID).append(" ");
        std::printf("after: %s| queued=%d choice=%d menu=%s password=%s prompt=%d\n",
                    windows.c_str(), event_manager->QueuedCount(), main_menu_choice,
                    current_menu.c_str(), entry_password, password_prompt_open);
        stop_toolkit();
        return 0;
    };
    const harness::ProgramRun run = harness::RunProgram(spec);
    EXPECT_EQ(run.exitCode, 0) << c.value << "\n" << run.console << run.error;
    EXPECT_NE(run.console.find(std::string("after: ") + c.after + "\n"), std::string::npos)
        << "value " << c.value << "\n"
        << run.console << run.error;
}

// 98 and 100 stand on either side of the quit value 99, and -1 is below the lowest one. In the row
// for 0 the recorded choice equals the value set beforehand, so there the opened window is the
// evidence, not the choice.
INSTANTIATE_TEST_SUITE_P(
    Table, Ocfg4MainMenuValue,
    ::testing::Values(
        ValueCase{7,
                  "OCFG_MAIN_WINDOW | queued=0 choice=7 menu=MAIN/GAMES password=secret prompt=1"},
        ValueCase{98,
                  "OCFG_MAIN_WINDOW | queued=0 choice=98 menu=MAIN/GAMES password=secret prompt=1"},
        ValueCase{
            100, "OCFG_MAIN_WINDOW | queued=0 choice=100 menu=MAIN/GAMES password=secret prompt=1"},
        ValueCase{-1,
                  "OCFG_MAIN_WINDOW | queued=0 choice=-1 menu=MAIN/GAMES password=secret prompt=1"},
        // Named values, for comparison: a window opens, or quit queues its close.
        ValueCase{0,
                  "OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW | queued=0 choice=0 menu=MAIN/GAMES "
                  "password= prompt=0"},
        ValueCase{
            99, "OCFG_MAIN_WINDOW | queued=1 choice=99 menu=MAIN/GAMES password=secret prompt=1"}),
    [](const auto& test) {
        // GoogleTest allows no minus sign in a test name, so -1 becomes minus_1 and 7 becomes
        // value_7.
        const int value = test.param.value;
        return value < 0 ? "minus_" + std::to_string(-value) : "value_" + std::to_string(value);
    });

}  // namespace
}  // namespace ocfg4_test

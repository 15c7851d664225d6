// The main menu: what each button opens, and the refusals on an entry file without records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/programs/config/ocfg4_scenario.h"

namespace ocfg4_test {
namespace {

namespace fs = std::filesystem;

struct MenuCase {
    const char* name;
    std::vector<EntryRecord> entries;
    const char* script;
    std::vector<std::string> watch;
    std::vector<std::string> last_screen;  // parts of the screen after the script
};

std::ostream& operator<<(std::ostream& out, const MenuCase& c) { return out << c.script; }

class Ocfg4MainMenu : public ::testing::TestWithParam<MenuCase> {};

TEST_P(Ocfg4MainMenu, OpensWhatTheButtonSays) {
    const MenuCase& c = GetParam();
    const Ocfg4Run run = run_ocfg4(prepare_directory(c.name, c.entries), {c.script, c.watch, {}, false});
    EXPECT_TRUE(run.program.ScriptExhausted()) << describe(run);
    ASSERT_FALSE(run.screens.empty()) << describe(run);
    EXPECT_EQ(run.find(c.last_screen, static_cast<int>(run.screens.size()) - 1),
              static_cast<int>(run.screens.size()) - 1)
        << c.script << "\n" << describe(run);
}

const std::vector<EntryRecord> kMenusOnly = {menu_record("Games"), menu_record("Dos", "MAIN/GAMES")};
const std::vector<EntryRecord> kMenusAndEntries = {
    menu_record("Games"), program_entry("Arcade"), menu_record("Dos", "MAIN/GAMES"),
    program_entry("Pinball", "MAIN/GAMES"), menu_record("tools")};

INSTANTIATE_TEST_SUITE_P(
    Table, Ocfg4MainMenu,
    ::testing::Values(
        MenuCase{"edit_empty", {}, "key alt+e\n", {},
                 {"^INFO_WINDOW OCFG_MAIN_WINDOW", "INFO_L1=There are no Orbik entries to",
                  "INFO_L2=process!"}},
        MenuCase{"edit_empty_ok", {}, "key alt+e\nkey enter\n", {},
                 {"^OCFG_MAIN_WINDOW | focus=OCFG_MAIN_EDIT"}},
        MenuCase{"sort_empty", {}, "key alt+o\n", {},
                 {"^INFO_WINDOW OCFG_MAIN_WINDOW", "INFO_L1=There are no Orbik entries to"}},
        // Delete has no such test: its window opens with an empty list.
        MenuCase{"delete_empty", {}, "key alt+d\n", {"OCFG_ENTRY_WINDOW", "OCFG_ENTRY_LIST"},
                 {"^OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW", "OCFG_ENTRY_WINDOW=Delete Entry...",
                  "OCFG_ENTRY_LIST=[]"}},
        // Menu records pass the test; the list shows program entries only.
        MenuCase{"edit_menus_only", kMenusOnly, "key alt+e\n",
                 {"OCFG_ENTRY_WINDOW", "OCFG_ENTRY_MENU", "OCFG_ENTRY_LIST"},
                 {"^OCFG_ENTRY_WINDOW OCFG_MAIN_WINDOW", "OCFG_ENTRY_WINDOW=Edit Entry...",
                  "OCFG_ENTRY_MENU=MAIN", "OCFG_ENTRY_LIST=[]"}},
        MenuCase{"edit_lists_main", kMenusAndEntries, "key alt+e\n", {"OCFG_ENTRY_LIST"},
                 {"focus=OCFG_ENTRY_LIST", "OCFG_ENTRY_LIST=[Arcade]"}},
        MenuCase{"sort_opens", kMenusAndEntries, "key alt+o\n", {},
                 {"^OCFG_SORT_WINDOW OCFG_MAIN_WINDOW"}},
        MenuCase{"add", {}, "key alt+a\n",
                 {"OCFG_ADD_EDIT_WINDOW", "OCFG_ADD_EDIT_MENU", "OCFG_ADD_EDIT_PASS"},
                 {"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW", "focus=OCFG_ADD_EDIT_DESC",
                  "OCFG_ADD_EDIT_WINDOW=Add Entry", "OCFG_ADD_EDIT_MENU=MAIN",
                  "OCFG_ADD_EDIT_PASS= |"}},
        // Every sub-menu of every level, in file order, as full upper-case paths.
        MenuCase{"menus", kMenusAndEntries, "key alt+m\n", {"OCFG_CURRENT_MENU", "OCFG_MENU_LIST"},
                 {"^OCFG_MENU_WINDOW OCFG_MAIN_WINDOW", "OCFG_CURRENT_MENU=MAIN",
                  "OCFG_MENU_LIST=[MAIN,MAIN/GAMES,MAIN/GAMES/DOS,MAIN/TOOLS]"}},
        MenuCase{"colours", {}, "key alt+c\n", {}, {"^COLOR_WINDOW OCFG_MAIN_WINDOW"}},
        MenuCase{"system", {}, "key alt+y\n", {}, {"^OCFG_SYSTEM_CONFIG OCFG_MAIN_WINDOW"}},
        // A modal task window: the main window's hot keys do not reach through it.
        MenuCase{"modal", {}, "key alt+a\nkey alt+q\nkey alt+d\n", {},
                 {"^OCFG_ADD_EDIT_WINDOW OCFG_MAIN_WINDOW |"}}),
    [](const auto& test) { return std::string(test.param.name); });

// Settings fields that fill their record fields completely (no terminator) show whole.
TEST(Ocfg4MainMenuSettings, SystemSettingsShowTheStoredDelayAndIntervalWhole) {
    const fs::path directory = prepare_directory("settings_full");
    {
        std::ofstream settings(directory / "orbiksys.cfg", std::ios::binary);
        const char record[] = {'c', '3', '\0', '\0', 'I', '\0', '6', '0', '1', '2', '0'};
        settings.write(record, sizeof record);
    }
    const Ocfg4Run run =
        run_ocfg4(directory, {"key alt+y\n", {"OCFG_BLANK", "OCFG_BOUNCE"}, {}, false});
    EXPECT_GE(run.find({"^OCFG_SYSTEM_CONFIG", "OCFG_BLANK=60", "OCFG_BOUNCE=120"}), 0)
        << describe(run);
}

}  // namespace
}  // namespace ocfg4_test

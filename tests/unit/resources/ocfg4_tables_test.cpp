/*
 * Pins the rows of the program's object and user tables, then checks the compiled resource file
 * against those same tables.
 */
#include <gtest/gtest.h>

#include "config/name_tables.h"
#include "tests/unit/resources/resource_binding.h"

namespace {

TEST(Ocfg4Tables, TheObjectTableHoldsTheProgramsClassesSortedByName) {
    EXPECT_EQ(RowNames(object_table),
              (std::vector<std::string>{"BORDER", "BUTTON", "DATE", "ICON", "INTEGER", "PROMPT",
                                        "SCROLL_BAR", "STRING", "TIME", "TITLE", "VT_LIST",
                                        "WINDOW"}));
    // Parallel to the names above, so the ids are not ascending: SCROLL_BAR at index 6 has 1005,
    // STRING at index 7 has 13.
    const int16_t ids[] = {1, 2, 3, 5, 6, 11, 1005, 13, 16, 17, 1010, 1007};
    for (size_t i = 0; i < std::size(ids); ++i) EXPECT_EQ(object_table[i].value, ids[i]) << i;
    // RowNames stops before the end row, so that row's value is checked separately.
    EXPECT_EQ(object_table[std::size(ids)].value, -1);
}

TEST(Ocfg4Tables, TheUserTableNamesTheHandlersInOrder) {
    EXPECT_EQ(RowNames(user_table),
              (std::vector<std::string>{
                  "ocfg_main_menu", "ocfg_add_edit_dialog", "file_tree_dialog", "ocfg_entry_dialog",
                  "ocfg_password_dialog", "ocfg_passset_dialog", "PaletteSelect",
                  "color_selection_dialog", "info_choice_dialog", "password_field_dialog",
                  "password_dialog", "ocfg_sort_dialog", "ocfg_new_menu", "ocfg_menu_dialog",
                  "ocfg_edit_menu", "ocfg_system_config_dialog"}));
}

TEST(Ocfg4Tables, EveryObjectOfOcfgresBindsToTheTables) {
    const auto problems =
        CheckResourceBinding(std::string(RESOURCE_DIR) + "/ocfgres.dat", object_table, user_table);
    // One failure per problem, so a single run lists every name or class that does not bind.
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
}

}  // namespace

/*
 * Builds the list of menu paths in a single walk over the menu records, joining each record's
 * parent path and name.
 */
#include "config/menu_paths.h"

#include <string>

#include "base/ascii_case.h"
#include "config/config_state.h"
#include "config/window_access.h"
#include "store/data_files.h"

void fill_menu_path_list(WindowObject* list, UserFunction chosen) {
    append_item(list, ROOT_MENU, LIST_ITEM_FLAGS, chosen);
    std::int16_t found =
        entry_file.find(RF_READ, MenuEntryRecord::is_menu, "Y", RF_EXACT_CASE, RF_FROM_START);
    while (found == RF_OK) {
        // A record with menu "MAIN" and description "Games" gives the item "MAIN/GAMES".
        const std::string path = field_text(entry_file, MenuEntryRecord::menu) + "/" +
                                 field_text(entry_file, MenuEntryRecord::description);
        append_item(list, base::ascii_upper(path), LIST_ITEM_FLAGS, chosen);
        found = entry_file.find(RF_READ, MenuEntryRecord::is_menu, "Y", RF_EXACT_CASE, RF_CONTINUE);
    }
    redisplay(list);
}

/*
 * Lists the current menu's program entries and turns a selected item into the record to edit or
 * delete. fill_entry_list walks the entry file and stores the file position of each item it adds;
 * entry_chosen uses the item's value as an index into those positions, rereads the record and
 * keeps its bytes and password in shared state. stand_on_edited_record later finds the record
 * again by those bytes, so an entry must have been chosen first.
 */
#include "config/entry_window.h"

#include <cstring>
#include <string>

#include "common/program_state.h"
#include "common/shared_dialogs.h"
#include "config/chosen_record.h"
#include "config/config_state.h"
#include "config/entry_editor.h"
#include "config/menu_chooser.h"
#include "config/window_access.h"
#include "store/data_files.h"

namespace {

constexpr char ENTRY_WINDOW[] = "OCFG_ENTRY_WINDOW";

}  // namespace

void open_entry_window(std::int16_t mode) {
    open_window(ENTRY_WINDOW);
    set_text(find_window(ENTRY_WINDOW),
             mode == ENTRY_WINDOW_EDIT ? "Edit Entry..." : "Delete Entry...");
    entry_window_mode = mode;
    fill_entry_list();
}

void fill_entry_list() {
    set_text(find_child(ENTRY_WINDOW, "OCFG_ENTRY_MENU"), current_menu);
    WindowObject* list = find_child(ENTRY_WINDOW, "OCFG_ENTRY_LIST");
    empty_list(list);
    entry_list_records.clear();
    entry_file.rewind(RF_NO_READ);
    // Skipped records advance the position too: when records 1 and 3 match, the stored positions
    // are 1 and 3, for items 0 and 1.
    for (std::int32_t position = 1;
         entry_file.next() == RF_OK && entry_list_records.size() < MAX_LISTED_ENTRIES; ++position) {
        if (field_text(entry_file, MenuEntryRecord::is_menu) != "N" ||
            field_text(entry_file, MenuEntryRecord::menu) != current_menu) {
            continue;
        }
        // Read before the push below, the size is the index that this item's position is about to
        // get.
        append_item(list, field_text(entry_file, MenuEntryRecord::description), LIST_ITEM_FLAGS,
                    entry_chosen, static_cast<int>(entry_list_records.size()));
        entry_list_records.push_back(position);
    }
    redisplay(list);
}

int ocfg_entry_dialog(WindowObject* object, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    switch (object->Value()) {
        case ENTRY_WINDOW_MENU:
            open_menu_chooser(MENU_CHOOSER_FOR_ENTRY_WINDOW);
            break;
        case ENTRY_WINDOW_CLOSE:
            close_windows(event, 1);
            break;
        default:
            break;
    }
    return 0;
}

int entry_chosen(WindowObject* object, Event& /*event*/, int ccode) {
    if (ccode != CC_SELECT) return 0;
    const int item = object->Value();
    if (item < 0 || static_cast<std::size_t>(item) >= entry_list_records.size()) return 0;
    // The list was read from the stream this reads, so the record at the item's position is
    // the one listed; its bytes identify it from now on.
    edited_record_index = entry_list_records[static_cast<std::size_t>(item)];
    entry_file.rewind(RF_NO_READ);
    if (entry_file.skip(RF_READ, edited_record_index) != RF_OK) return 0;
    edited_record_fields = chosen_record(entry_file).fields;
    const std::string password = field_text(entry_file, MenuEntryRecord::password);
    // string::copy writes no terminator, so the cleared buffer and the one byte held back keep the
    // password NUL-terminated.
    std::memset(entry_password, 0, ENTRY_PASSWORD_SIZE);
    password.copy(entry_password, ENTRY_PASSWORD_SIZE - 1);
    if (entry_password[0] != '\0') {
        password_prompt_open = 1;
        ask_password(edit_or_delete_entry);
    } else {
        password_prompt_open = 0;
        edit_or_delete_entry();
    }
    return 0;
}

StandResult stand_on_edited_record() {
    // Record numbers count from 0, positions from 1: position 5 is looked for at number 4, and if
    // found at number 2 the position becomes 3.
    ChosenRecord chosen{edited_record_fields, edited_record_index - 1};
    const StandResult stood = stand_on_chosen(entry_file, chosen);
    if (stood == STAND_OK) edited_record_index = chosen.number + 1;
    return stood;
}

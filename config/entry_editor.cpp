#include "config/entry_editor.h"

#include <string>

#include "common/program_state.h"
#include "common/shared_dialogs.h"
#include "config/config_state.h"
#include "config/entry_window.h"
#include "config/file_chooser.h"
#include "config/main_menu.h"
#include "config/menu_chooser.h"
#include "config/take_chosen_file.h"
#include "config/window_access.h"
#include "config/write_failures.h"
#include "store/data_files.h"

namespace {

constexpr char EDITOR[] = "OCFG_ADD_EDIT_WINDOW";

// The editor's fields of the record fields 1 to 5, in record order.
constexpr const char* RECORD_FIELDS[] = {"OCFG_ADD_EDIT_DESC", "OCFG_ADD_EDIT_DRIVE",
                                         "OCFG_ADD_EDIT_PATH", "OCFG_ADD_EDIT_FILENAME",
                                         "OCFG_ADD_EDIT_ARG"};

std::string editor_text(const char* field) { return text_of(find_child(EDITOR, field)); }

// The number of windows beneath a message that close with it: the editor or the question, the
// password prompt when there is one, and the entry window.
std::int16_t windows_behind_message() { return password_prompt_open == 1 ? 3 : 2; }

// The windows beneath a "changed or removed" box that close with it: the editor or the
// question, and the password prompt when there is one; the entry window stays, listed afresh.
std::int16_t windows_behind_gone_box() { return password_prompt_open == 1 ? 2 : 1; }

// Under the entry file's lock: stands on the chosen entry again. When another program changed
// or removed it, or it cannot be read, says so (refilling the entry list beneath) and gives
// up the lock: false.
bool stand_on_chosen_entry() {
    const StandResult stood = stand_on_edited_record();
    if (stood == STAND_OK) return true;
    entry_file.unlock();
    if (stood == STAND_FAILED) {
        show_write_failure(entry_file, 0, WR_FAILED);
        return false;
    }
    fill_entry_list();
    show_record_gone("entry", windows_behind_gone_box());
    return false;
}

void save_entry() {
    const std::string description = editor_text("OCFG_ADD_EDIT_DESC");
    if (description.empty()) {
        show_info("Entry cannot be saved if", "Description field is blank!", 0);
        return;
    }
    if (editor_text("OCFG_ADD_EDIT_DRIVE").empty()) {
        show_info("Entry cannot be saved without", "a specified File!", 0);
        return;
    }
    const bool adding = main_menu_choice == MAIN_MENU_ADD;
    // A rewrite acts on the chosen record: found again under the lock, whatever moved the
    // file since it was chosen (the menu chooser walks it; another program may pack or sort).
    if (!adding) {
        if (entry_file.lock() != RF_OK) {
            show_write_failure(entry_file, 0);  // the editor keeps what was typed
            return;
        }
        if (!stand_on_chosen_entry()) return;
    }
    // Into a cleared buffer: no byte of a removed password or of another entry is saved.
    EntryValues values;
    for (std::int16_t field = MenuEntryRecord::description; field <= MenuEntryRecord::arguments;
         ++field) {
        values[static_cast<std::size_t>(field)] = editor_text(RECORD_FIELDS[field - 1]);
    }
    values[MenuEntryRecord::password] = entry_password;
    values[MenuEntryRecord::menu] = current_menu;
    values[MenuEntryRecord::is_menu] = "N";
    put_entry_values(entry_file, values);
    if (adding) {
        if (entry_file.save(RF_APPEND) != RF_OK) {
            show_write_failure(entry_file, 0);  // the editor keeps what was typed
            return;
        }
        show_info("New Orbik Entry Added!", "Use CANCEL if finished Adding Entries.", 0);
        for (const char* field : RECORD_FIELDS) set_text(find_child(EDITOR, field), "");
        set_text(find_child(EDITOR, "OCFG_ADD_EDIT_PASS"), "");
        entry_password[0] = '\0';
        focus_hop_pending = 1;
        return;
    }
    const bool saved = entry_file.save(RF_REWRITE) == RF_OK;
    const WriteRefusal why = entry_file.write_refusal();
    entry_file.unlock();
    if (!saved) {
        show_write_failure(entry_file, 0, why);
        return;
    }
    show_info("Orbik Entry Re-Saved!", "", windows_behind_message());
}

}  // namespace

int ocfg_add_edit_dialog(WindowObject* object, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    switch (object->Value()) {
        case EDITOR_CHOOSE_FILE:
            open_file_chooser("Choose an executable file...", ".exe", ".com", ".bat",
                              take_chosen_file);
            break;
        case EDITOR_PASSWORD:
            open_window("OCFG_PASSWORD_WINDOW");
            break;
        case EDITOR_CHOOSE_MENU:
            open_menu_chooser(MENU_CHOOSER_FOR_EDITOR);
            break;
        case EDITOR_CANCEL:
            close_windows(event, password_prompt_open == 1 ? 2 : 1);
            break;
        case EDITOR_SAVE:
            save_entry();
            break;
        default:
            break;
    }
    return 0;
}

void edit_or_delete_entry() {
    if (entry_window_mode != ENTRY_WINDOW_EDIT) {
        ask_choice(delete_entry_confirmed, "Delete Orbik Entry?",
                   password_prompt_open == 1 ? 1 : 0);
        return;
    }
    set_text(open_window(EDITOR), "Edit Entry");
    for (std::int16_t field = MenuEntryRecord::description; field <= MenuEntryRecord::arguments;
         ++field) {
        set_text(find_child(EDITOR, RECORD_FIELDS[field - 1]), field_text(entry_file, field));
    }
    if (entry_password[0] != '\0') set_text(find_child(EDITOR, "OCFG_ADD_EDIT_PASS"), "SET");
    set_text(find_child(EDITOR, "OCFG_ADD_EDIT_MENU"),
             field_text(entry_file, MenuEntryRecord::menu));
}

int delete_entry_confirmed(WindowObject* /*object*/, Event& /*event*/, int ccode) {
    if (ccode != CC_SELECT) return 0;
    if (entry_file.lock() != RF_OK) {
        show_write_failure(entry_file, 0);
        return 0;
    }
    if (!stand_on_chosen_entry()) return 0;
    // One copy without the entry (and without what a pack drops: records that are not
    // active), renamed over the file: the entry is either gone or as it was.
    const std::int32_t chosen = edited_record_index - 1;
    const bool deleted = entry_file.rewrite_records([chosen](std::int32_t record, char status) {
        return record == chosen || status != RECORD_ACTIVE ? RecordFile::RC_DROP
                                                           : RecordFile::RC_KEEP;
    }) == RF_OK;
    const WriteRefusal why = entry_file.write_refusal();
    entry_file.unlock();
    if (!deleted) {
        show_write_failure(entry_file, 0, why);
        return 0;
    }
    show_info("Orbik Entry Deleted!", "", windows_behind_message());
    return 0;
}

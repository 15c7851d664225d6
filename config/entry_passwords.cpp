/*
 * Sets and removes the password of the entry in the editor, working on entry_password alone. An
 * empty first byte means no password, and each change also updates the editor's indicator. The
 * handlers finish through a message box whose count closes the windows that led to it.
 */
#include "config/entry_passwords.h"

#include <cstring>
#include <string>

#include "common/program_state.h"
#include "common/shared_dialogs.h"
#include "config/window_access.h"

namespace {

void show_indicator(const char* text) {
    set_text(find_child("OCFG_ADD_EDIT_WINDOW", "OCFG_ADD_EDIT_PASS"), text);
}

}  // namespace

int ocfg_password_dialog(WindowObject* object, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    switch (object->Value()) {
        case PASSWORD_SET:
            if (entry_password[0] != '\0') {
                show_info("This is alredy a password", "set!", 0);
            } else {
                open_window("OCFG_PASSSET_WINDOW");
            }
            break;
        case PASSWORD_REMOVE:
            if (entry_password[0] == '\0') {
                show_info("This is no password to", "remove!", 0);
            } else {
                ask_choice(remove_password_confirmed, "Remove password?", 0);
            }
            break;
        case PASSWORD_CLOSE:
            close_windows(event, 1);
            break;
        default:
            break;
    }
    return 0;
}

int ocfg_passset_dialog(WindowObject* /*object*/, Event& /*event*/, int ccode) {
    if (ccode != CC_SELECT) return 0;
    const std::string first = text_of(find_child("OCFG_PASSSET_WINDOW", "OCFG_PASSWORD_1"));
    const std::string second = text_of(find_child("OCFG_PASSSET_WINDOW", "OCFG_PASSWORD_2"));
    if (first != second) {
        // The count of 1 closes the set-password window with the message, leaving the password
        // window in front for another try.
        show_info("Passwords DO NOT match!", "Try again", 1);
    } else if (first.empty()) {
        show_info("Invalid Password!", "Try again", 1);
    } else {
        // The fields hold at most 11 characters; a longer text is cut to the field's width.
        std::memset(entry_password, 0, ENTRY_PASSWORD_SIZE);
        // std::string::copy writes no terminator; the zeroed buffer and the byte held back supply
        // it.
        first.copy(entry_password, ENTRY_PASSWORD_SIZE - 1);
        show_indicator("SET");
        // Two windows beneath: the set-password window and the password window.
        show_info("Password set!", "", 2);
    }
    return 0;
}

int remove_password_confirmed(WindowObject* /*object*/, Event& /*event*/, int ccode) {
    if (ccode != CC_SELECT) return 0;
    // Clearing the first byte is enough for the tests here and for the editor's save, which reads
    // the buffer as a terminated string.
    entry_password[0] = '\0';
    show_indicator("");
    show_info("Password Removed!", "", 2);
    return 0;
}

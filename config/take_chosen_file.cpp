#include "config/take_chosen_file.h"

#include <string>

#include "common/program_state.h"
#include "config/config_state.h"
#include "config/window_access.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/lower_case_names.h"

void take_chosen_file() {
    constexpr char EDITOR[] = "OCFG_ADD_EDIT_WINDOW";
    set_text(find_child(EDITOR, "OCFG_ADD_EDIT_FILENAME"), text_of(name_field));
    // In lower case where that still names the directory chosen (not a folder beside it
    // that differs only in case).
    const std::string here = dos::lower_case_path(dos::current_directory());
    set_text(find_child(EDITOR, "OCFG_ADD_EDIT_DRIVE"), here.substr(0, 2));
    set_text(find_child(EDITOR, "OCFG_ADD_EDIT_PATH"), here.substr(2));
    if (text_of(find_child(EDITOR, "OCFG_ADD_EDIT_DESC")).empty()) focus_hop_pending = 1;
}

#include "config/name_tables.h"

#include "common/shared_dialogs.h"
#include "config/color_selection.h"
#include "config/entry_editor.h"
#include "config/entry_passwords.h"
#include "config/entry_window.h"
#include "config/file_chooser.h"
#include "config/main_menu.h"
#include "config/menu_management.h"
#include "config/sort_dialog.h"
#include "config/system_settings.h"

// The handlers the windows of ocfgres.dat name, in the program's order. List items built in
// code get their functions directly and have no row.
const NameTableEntry user_table[] = {
    {0, ocfg_main_menu, "ocfg_main_menu", 0},
    {0, ocfg_add_edit_dialog, "ocfg_add_edit_dialog", 0},
    {0, file_tree_dialog, "file_tree_dialog", 0},
    {0, ocfg_entry_dialog, "ocfg_entry_dialog", 0},
    {0, ocfg_password_dialog, "ocfg_password_dialog", 0},
    {0, ocfg_passset_dialog, "ocfg_passset_dialog", 0},
    {0, PaletteSelect, "PaletteSelect", 0},
    {0, color_selection_dialog, "color_selection_dialog", 0},
    {0, info_choice_dialog, "info_choice_dialog", 0},
    {0, password_field_dialog, "password_field_dialog", 0},
    {0, password_dialog, "password_dialog", 0},
    {0, ocfg_sort_dialog, "ocfg_sort_dialog", 0},
    {0, ocfg_new_menu, "ocfg_new_menu", 0},
    {0, ocfg_menu_dialog, "ocfg_menu_dialog", 0},
    {0, ocfg_edit_menu, "ocfg_edit_menu", 0},
    {0, ocfg_system_config_dialog, "ocfg_system_config_dialog", 0},
    {-1, nullptr, nullptr, 0},
};

/*
 * Defines the variables that carry a choice from one button handler to the next, with their start
 * values.
 */
#include "config/config_state.h"

#include "common/program_state.h"

RecordFile settings_file;
RecordFile entry_file;
// 0 lies outside the schemes 1 to 6.
std::int16_t current_color_scheme = 0;
std::string current_menu = ROOT_MENU;

std::int16_t main_menu_choice = 0;
std::int32_t edited_record_index = 0;
std::string edited_record_fields;
std::int16_t entry_window_mode = 0;
std::int16_t menu_chooser_mode = 0;
std::int16_t password_prompt_open = 0;
std::vector<std::int32_t> entry_list_records;

// Null until the chooser first opens; its close path does not clear them, so file_chooser_open
// also looks the window up by name.
WindowObject* file_window = nullptr;
WindowObject* name_field = nullptr;
WindowObject* directory_field = nullptr;
WindowObject* drive_list = nullptr;
WindowObject* directory_list = nullptr;
WindowObject* file_list = nullptr;
int chooser_start_drive = 0;
std::string chooser_start_dir;
std::array<std::string, 3> chooser_extensions;
FileChooserContinuation chooser_continuation = nullptr;

// The program's own resource file, from which every window is loaded.
const char RESOURCE_FILE[] = "ocfgres.dat";

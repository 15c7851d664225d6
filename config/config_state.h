// The program-wide state of ocfg4: its two record files, the current menu path and colour
// scheme, the state of the entry editor and its windows, and that of the file chooser. It all
// lives as long as the process; the windows the chooser's pointers name belong to the window
// manager, and those pointers are valid only while FILE_WINDOW is open.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/toolkit/window_object.h"
#include "store/data_files.h"
#include "store/record_file.h"

// ---- Files and paths ----

// "orbiksys.cfg" and "orbikdat.cfg": opened and defined at start-up, closed by the main
// menu's quit (or by the process end).
extern RecordFile settings_file;
extern RecordFile entry_file;

// The scheme applied last (1 to 6).
extern std::int16_t current_color_scheme;

// The current menu path (store/data_files.h: MENU_PATH_SIZE, MAX_MENU_LEVELS).
inline constexpr char ROOT_MENU[] = "MAIN";
extern std::string current_menu;

// ---- Main menu, entry editor, entry window and menu chooser ----

// The value of the main-menu button pressed last: 0 makes the editor add, any other edit.
extern std::int16_t main_menu_choice;
// The 1-based position in the entry file of the record being edited or deleted, and its
// fields as they were read when it was chosen (which identify it: config/chosen_record.h).
extern std::int32_t edited_record_index;
extern std::string edited_record_fields;
// 1 edit, 2 delete: the main-menu value that opened the entry window.
extern std::int16_t entry_window_mode;
// 0: the menu chooser was opened from the editor; 1: from the entry window.
extern std::int16_t menu_chooser_mode;
// 1 while the entry in hand went through the password prompt, which stays open beneath.
extern std::int16_t password_prompt_open;
// The record positions (1-based) of the items of OCFG_ENTRY_LIST, in list order; an item's
// value is its index here.
extern std::vector<std::int32_t> entry_list_records;

// ---- File chooser (one open at a time) ----

using FileChooserContinuation = void (*)();

extern WindowObject* file_window;
extern WindowObject* name_field;
extern WindowObject* directory_field;
extern WindowObject* drive_list;
extern WindowObject* directory_list;
extern WindowObject* file_list;
// The drive (1 = A) and the directory ("C:\games") current when the chooser opened.
extern int chooser_start_drive;
extern std::string chooser_start_dir;
// The three extensions a listed file must hold (".exe", ".com", ".bat").
extern std::array<std::string, 3> chooser_extensions;
// Called when a file is accepted, while its directory is still current.
extern FileChooserContinuation chooser_continuation;

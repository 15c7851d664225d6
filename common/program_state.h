// The program-wide objects and state that the shared dialogs and handlers use. Each program
// is its own process, so this one set serves whichever program links it; `RESOURCE_FILE` is
// the one name each program defines itself ("orbikres.dat", "ocfgres.dat").
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/toolkit/display.h"
#include "platform/toolkit/event_manager.h"
#include "platform/toolkit/window_manager.h"
#include "resfile/ui_storage.h"

// Defined by each program: the name of its own resource file.
extern const char RESOURCE_FILE[];

// Created by the program's start-up and deleted at its end (or by memory_failure_handler).
extern std::unique_ptr<Display> display;
extern std::unique_ptr<EventManager> event_manager;
extern std::unique_ptr<WindowManager> window_manager;
// The resource file opened at start-up for the bitmaps and images of objects built in code;
// it stays open until the process ends.
extern std::unique_ptr<UI_STORAGE> default_storage;

// The most items a list of entries holds (an item's value is a 16-bit number): the entries
// of a menu beyond these are not listed.
constexpr std::size_t MAX_LISTED_ENTRIES = INT16_MAX;

// How many windows beneath the info or choice box its OK (or cancel) closes with it.
extern int16_t windows_to_close;
// The password the prompt accepts (at most 11 characters), filled by the callers.
constexpr int ENTRY_PASSWORD_SIZE = 12;
extern char entry_password[ENTRY_PASSWORD_SIZE];
// What the prompt runs after a correct password.
extern void (*password_continuation)();
// Set by critical_error_handler; the file chooser tests and clears it.
extern int16_t critical_error_flag;
// When 1, the next info_choice_dialog also queues Alt+S for the window then in front. Only
// the configuration program ever sets it.
extern int16_t focus_hop_pending;

// The system settings window (OCFG_SYSTEM_CONFIG): the DOS time and date, set at once through
// the DOS layer (never the host's clock), and the menu program's screen-saver settings, the
// blank delay (1 to 60 minutes) and the logo interval (1 to 120 seconds), stored in fields 3
// and 4 of the settings record.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/toolkit/window_object.h"

// The buttons of OCFG_SYSTEM_CONFIG: 0 set, 99 close; other values do nothing. Set first sets
// the time (OCFG_TIME, hour and minute, seconds 0) and the date (OCFG_DATE) when their texts
// are not empty, differ from the texts the window opened with (show_current_date_time) and
// read as a time and a date, then checks OCFG_BLANK and OCFG_BOUNCE: a value
// out of range is refused with a message, the window stays open and nothing is stored;
// otherwise both are stored and "System Configuration Set!" closes the window. Acts only on
// CC_SELECT. Returns 0.
int ocfg_system_config_dialog(WindowObject* object, Event& event, int ccode);

// Shows the present time (hours and minutes) and today's date of the program's clock in
// OCFG_TIME and OCFG_DATE of the open OCFG_SYSTEM_CONFIG and keeps these texts: Set leaves the
// clock alone unless the user changes them. Nothing when the window is not open.
void show_current_date_time();

// The value of `text` when it is a whole number (decimal digits only) from `low` to `high`;
// nothing otherwise.
std::optional<int> whole_number_in(std::string_view text, int low, int high);

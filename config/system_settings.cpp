#include "config/system_settings.h"

#include <string>

#include "common/shared_dialogs.h"
#include "config/config_state.h"
#include "config/window_access.h"
#include "config/write_failures.h"
#include "platform/dos/dos_clock.h"
#include "platform/toolkit/date_value.h"
#include "platform/toolkit/time_value.h"
#include "store/data_files.h"

namespace {

constexpr int kSet = 0;
constexpr int kClose = 99;
constexpr char kWindow[] = "OCFG_SYSTEM_CONFIG";

// The texts OCFG_TIME and OCFG_DATE opened with: Set writes the clock only when the user
// changed them, so that it does not put the clock back by the time the window was open.
std::string opened_time;
std::string opened_date;

// Sets the DOS time from a time text; a text that is not a time leaves the clock alone (ok).
dos::Status set_time_from(const std::string& text) {
    TimeValue time(0, 0);
    if (text.empty() || time.ImportTimeText(text.c_str()) != DTI_OK) return dos::Status::ok;
    int hour = 0;
    int minute = 0;
    time.ExportTime(hour, minute);
    return dos::set_time(hour, minute, 0, 0);
}

// Sets the DOS date from a date text (month, day, year); a text that is not a date leaves it
// (ok).
dos::Status set_date_from(const std::string& text) {
    DateValue date(1980, 1, 1);
    if (text.empty() || date.ImportDateText(text.c_str()) != DTI_OK) return dos::Status::ok;
    int year = 0;
    int month = 0;
    int day = 0;
    date.ExportDate(year, month, day);
    return dos::set_date(year, month, day);
}

void set_settings() {
    const std::string time = text_of(find_child(kWindow, "OCFG_TIME"));
    const std::string date = text_of(find_child(kWindow, "OCFG_DATE"));
    const std::string blank = text_of(find_child(kWindow, "OCFG_BLANK"));
    const std::string bounce = text_of(find_child(kWindow, "OCFG_BOUNCE"));
    // Every value is looked at before anything is set: a refused one changes nothing.
    const std::optional<int> minutes = whole_number_in(blank, 1, 60);
    if (!minutes) {
        show_info("Invalid Value! Must be between", "1 and 60.  Please try again.", 0);
        return;
    }
    const std::optional<int> seconds = whole_number_in(bounce, 1, 120);
    if (!seconds) {
        show_info("Invalid Value! Must be between", "1 and 120.  Please try again.", 0);
        return;
    }
    // The date first: one the DOS clock refuses (outside 1980 to 2099) then leaves the time
    // alone too.
    if (date != opened_date) {
        if (const dos::Status set = set_date_from(date); set != dos::Status::ok) {
            show_clock_failure(set);
            return;
        }
    }
    if (time != opened_time) {
        if (const dos::Status set = set_time_from(time); set != dos::Status::ok) {
            show_clock_failure(set);
            return;
        }
    }
    if (rewrite_settings(settings_file,
                         {{SystemSettingsRecord::blank_minutes, std::to_string(*minutes)},
                          {SystemSettingsRecord::bounce_seconds, std::to_string(*seconds)}}) !=
        RF_OK) {
        show_write_failure(settings_file, 0);
        return;
    }
    show_info("System Configuration Set!", "", 1);
}

}  // namespace

void show_current_date_time() {
    WindowObject* time = find_child(kWindow, "OCFG_TIME");
    WindowObject* date = find_child(kWindow, "OCFG_DATE");
    set_text(time, TimeValue().ExportTimeText(TMF_NO_SECONDS));
    set_text(date, DateValue().ExportDateText());
    opened_time = text_of(time);
    opened_date = text_of(date);
}

std::optional<int> whole_number_in(std::string_view text, int low, int high) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

int ocfg_system_config_dialog(WindowObject* object, Event& event, int ccode) {
    if (ccode != CC_SELECT) return 0;
    switch (object->Value()) {
        case kSet:
            set_settings();
            break;
        case kClose:
            close_windows(event, 1);
            break;
        default:
            break;
    }
    return 0;
}

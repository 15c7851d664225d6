#include "config/write_failures.h"

#include <string>

#include "common/shared_dialogs.h"
#include "common/unreadable_entry_file.h"
#include "config/config_state.h"
#include "store/record_file.h"

namespace {

void show_read_only(const RecordFile& file, std::int16_t windows) {
    // Compared by address: any file object other than settings_file gets the entry file's text.
    if (&file == &settings_file) {
        show_info("The settings file is read-only!", "Settings cannot be changed.", windows);
    } else {
        show_info("The entry file is read-only!", "Entries can only be looked at.", windows);
    }
}

}  // namespace

void show_write_failure(const RecordFile& file, std::int16_t windows) {
    show_write_failure(file, windows, file.write_refusal());
}

void show_write_failure(const RecordFile& file, std::int16_t windows, WriteRefusal why) {
    switch (why) {
        case WR_READ_ONLY:
            show_read_only(file, windows);
            break;
        case WR_BUSY:
            show_info("Another program is using the", "file.  Please try again later.", windows);
            break;
        case WR_REPLACED:
            show_info("Another program changed the", "file.  Please try again.", windows);
            break;
        // Takes each reason that has no text of its own.
        default:
            show_info("The file could not be written!", "Check the disk and try again.", windows);
            break;
    }
}

void show_record_gone(const char* what, std::int16_t windows) {
    const std::string line2 = std::string("removed this ") + what + ".";
    show_info("Another program changed or", line2.c_str(), windows);
}

void show_clock_failure(dos::Status why) {
    if (why == dos::Status::invalid_data) {
        show_info("Invalid Date! Must be between", "1980 and 2099.  Please try again.", 0);
    } else {
        show_info("The date or time could not be set!", "Check the disk and try again.", 0);
    }
}

bool refuse_read_only(const RecordFile& file) {
    if (!file.is_open()) {
        if (&file == &settings_file) {
            show_info("The settings file cannot be read!", "Settings cannot be changed.", 0);
        } else {
            show_unreadable_entry_file(0);
        }
        return true;
    }
    if (!file.read_only()) return false;
    show_read_only(file, 0);
    return true;
}

#include "menu/orbik_settings.h"

#include "common/color_scheme.h"
#include "menu/orbik_state.h"
#include "store/data_files.h"

namespace {

// A saver time outside its range would lock the user out (a blank delay of 0 blanks at once,
// and every key then only wakes the screen): it counts as its default, the file unchanged.
std::int32_t saver_time(std::int16_t field, std::int32_t high) {
    const std::int32_t value = field_number(settings_file, field);
    if (value >= 1 && value <= high) return value;
    return decimal_value(SystemSettingsRecord::DEFAULTS[static_cast<std::size_t>(field)]);
}

}  // namespace

void orbik_read_settings() {
    // A file that cannot be opened (no rights, not a regular file) gets nothing written: the
    // defaults are in force in the record buffer only, and the shut-down's rewrite fails.
    const bool opened = settings_file.open(SETTINGS_FILE_NAME) == RF_OK;
    define_settings_fields(settings_file, RF_NO_READ);
    if (!opened) {
        put_default_settings(settings_file);
    } else if (settings_file.next() != RF_OK) {
        put_default_settings(settings_file);
        settings_file.save(RF_APPEND);
    }
    current_color_scheme =
        static_cast<std::int16_t>(field_number(settings_file, SystemSettingsRecord::color_scheme));
    apply_color_scheme(current_color_scheme);
    saver_blank_minutes = saver_time(SystemSettingsRecord::blank_minutes, 60);
    saver_bounce_seconds = saver_time(SystemSettingsRecord::bounce_seconds, 120);
}

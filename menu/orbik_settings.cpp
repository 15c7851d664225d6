#include "menu/orbik_settings.h"

#include "common/color_scheme.h"
#include "menu/orbik_state.h"
#include "store/data_files.h"

void orbik_read_settings() {
    settings_file.open(SETTINGS_FILE_NAME);
    define_settings_fields(settings_file, RF_NO_READ);
    if (settings_file.next() != RF_OK) {
        put_default_settings(settings_file);
        settings_file.save(RF_APPEND);
    }
    current_color_scheme = static_cast<std::int16_t>(
        field_number(settings_file, SystemSettingsRecord::color_scheme));
    apply_color_scheme(current_color_scheme);
    saver_blank_minutes = field_number(settings_file, SystemSettingsRecord::blank_minutes);
    saver_bounce_seconds = field_number(settings_file, SystemSettingsRecord::bounce_seconds);
}

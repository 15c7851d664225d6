/*
 * Removes the old settings file, then opens it anew, defines its fields and appends one default
 * record with its opener flag changed.
 */
#include "bench/menu/after_launch_settings.h"

#include <string>
#include <system_error>

#include "store/data_files.h"
#include "store/record_file.h"

namespace bench {

bool write_after_launch_settings(const std::filesystem::path& directory) {
    const std::string settings = (directory / SETTINGS_FILE_NAME).string();
    std::error_code error;
    std::filesystem::remove(settings, error);
    RecordFile settings_file;
    if (settings_file.open(settings.c_str()) != RF_OK ||
        define_settings_fields(settings_file, RF_NO_READ) != RF_OK) {
        return false;
    }
    put_default_settings(settings_file);
    settings_file.put_field(SystemSettingsRecord::opener_flag, "I");
    const bool saved = settings_file.save(RF_APPEND) == RF_OK;
    // close() stands first so that it runs even after a failed save; both must succeed.
    return settings_file.close() == RF_OK && saved;
}

}  // namespace bench

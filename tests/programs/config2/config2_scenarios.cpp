#include "tests/programs/config2/config2_scenarios.h"

#include <fstream>
#include <iterator>

#include "store/data_files.h"

namespace config2_test {

std::string clear_field(int length) {
    std::string lines = "key end\n";
    for (int k = 0; k < length; ++k) lines += "key backspace\n";
    return lines;
}

void write_settings(const std::filesystem::path& directory, const std::string& scheme,
                    const std::string& opener, const std::string& blank,
                    const std::string& bounce) {
    const std::string path = (directory / SETTINGS_FILE_NAME).string();
    RecordFile file;
    file.open(path.c_str());
    define_settings_fields(file, RF_NO_READ);
    file.put_field(SystemSettingsRecord::color_scheme, scheme.c_str());
    file.put_field(SystemSettingsRecord::opener_flag, opener.c_str());
    file.put_field(SystemSettingsRecord::blank_minutes, blank.c_str());
    file.put_field(SystemSettingsRecord::bounce_seconds, bounce.c_str());
    file.save(RF_APPEND);
    file.close();
}

std::string file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace config2_test

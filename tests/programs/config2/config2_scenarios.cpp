/*
 * Supplies window tests with script text, a settings file and ways to look at results. The
 * functions share no state. The settings are written before a run, the key lines become part of
 * its script, and the file bytes and screenshot pixels are read once it has ended.
 */
#include "tests/programs/config2/config2_scenarios.h"

#include <png.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/toolkit/vga_colors.h"
#include "store/data_files.h"

namespace config2_test {

// End puts the cursor behind the last character, so that each Backspace removes one. A length of 2
// gives one End line and two Backspace lines.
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

int screen_color(const std::filesystem::path& png, int column, int line) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, png.c_str()) == 0) return -1;
    // The format must be set before PNG_IMAGE_SIZE is used, as the size follows from it: three
    // bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return -1;
    if (column < 0 || line < 0 || static_cast<png_uint_32>(column) >= image.width ||
        static_cast<png_uint_32>(line) >= image.height) {
        return -1;
    }
    const size_t at = (static_cast<size_t>(line) * image.width + static_cast<size_t>(column)) * 3;
    for (size_t k = 0; k < kVgaColors.size(); ++k) {
        const Rgb& c = kVgaColors[k];
        if (pixels[at] == c.red && pixels[at + 1] == c.green && pixels[at + 2] == c.blue) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

}  // namespace config2_test

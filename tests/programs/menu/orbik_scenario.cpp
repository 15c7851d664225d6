/*
 * Gives each test its own directory, fills it with the data files the menu reads, runs orbik_main
 * there under a key script and reads back what the run left. SetUp comes first, because the
 * writers, file() and run() all work on the paths it sets. The entry and settings files are built
 * through RecordFile and the field definitions of store/data_files.h, not as raw bytes. The two
 * free functions at the end judge screenshots pixel by pixel.
 */
#include "tests/programs/menu/orbik_scenario.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "menu/orbik_main.h"
#include "platform/toolkit/font.h"
#include "store/data_files.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/screenshot_image.h"

namespace orbik_test {

// The values follow the member order of Entry. All are strings, so a swapped pair would still
// compile. The drive is fixed to D:, which SetUp maps to a host folder.
Entry program(std::string description, std::string path, std::string filename,
              std::string arguments, std::string menu, std::string password) {
    return {std::move(description), "d:",
            std::move(path),        std::move(filename),
            std::move(arguments),   std::move(password),
            std::move(menu),        "N"};
}

Entry submenu(std::string name, std::string parent) {
    return {std::move(name), "", "", "", "", "", std::move(parent), "Y"};
}

// No space follows "cd", and one always follows the filename: "\\", "right.exe" and "-t" give
// "cd\" and "right.exe -t", while empty arguments leave "right.exe " with its trailing space.
std::string entry_batch(std::string_view drive, std::string_view directory,
                        std::string_view filename, std::string_view arguments) {
    std::string text = "@echo off\r\n";
    text.append(drive).append("\r\ncd").append(directory).append("\r\n");
    text.append(filename).append(" ").append(arguments).append("\r\n");
    return text;
}

void OrbikScenario::SetUp() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    directory = support::ScratchDirectory(std::string("orbik-") + test->name());
    drive_d = directory / "ddrive";
    screenshots = directory / "shots";
    std::filesystem::create_directories(drive_d);
    std::filesystem::create_directories(screenshots);
    // Without an overwrite option copy_file fails when the target exists, so the directory must
    // not hold a resource file yet.
    std::filesystem::copy_file(ORBIK_RESOURCE_FILE, directory / "orbikres.dat");
    // The drive table of the child reads the mapping when it starts.
    setenv("ORBIK_DRIVES", ("D=" + drive_d.string()).c_str(), 1);
}

// The mapping lives in the environment of the test process, so it would otherwise outlast this
// test.
void OrbikScenario::TearDown() {
    unsetenv("ORBIK_DRIVES");
    if (HasFailure()) support::KeepScratchDirectory(directory);
}

// A failed ASSERT returns from this helper only; the calling test carries on.
void OrbikScenario::write_entries(const std::vector<Entry>& entries) {
    const std::string name = (directory / ENTRY_FILE_NAME).string();
    RecordFile file;
    ASSERT_EQ(file.open(name.c_str()), RF_OK);
    ASSERT_EQ(define_entry_fields(file, RF_NO_READ), RF_OK);
    for (const Entry& e : entries) {
        // The order must match the record's field numbers, which start at 1: field 1 reads
        // fields[0], the description.
        const std::string* fields[] = {&e.description, &e.drive,    &e.path, &e.filename,
                                       &e.arguments,   &e.password, &e.menu, &e.is_menu};
        for (std::int16_t k = 1; k <= MenuEntryRecord::FIELD_COUNT; ++k) {
            file.put_field(k, fields[k - 1]->c_str());
        }
        // Appending keeps the file order equal to the vector's, and a second call adds to the
        // records already there.
        ASSERT_EQ(file.save(RF_APPEND), RF_OK);
    }
    file.close();
}

// Adds a record and leaves older ones in place, so a test that wants new settings removes the file
// first.
void OrbikScenario::write_settings(const char* scheme, const char* opener, const char* blank,
                                   const char* bounce) {
    const std::string name = (directory / SETTINGS_FILE_NAME).string();
    RecordFile file;
    ASSERT_EQ(file.open(name.c_str()), RF_OK);
    ASSERT_EQ(define_settings_fields(file, RF_NO_READ), RF_OK);
    file.put_field(SystemSettingsRecord::color_scheme, scheme);
    file.put_field(SystemSettingsRecord::opener_flag, opener);
    file.put_field(SystemSettingsRecord::blank_minutes, blank);
    file.put_field(SystemSettingsRecord::bounce_seconds, bounce);
    ASSERT_EQ(file.save(RF_APPEND), RF_OK);
    file.close();
}

void OrbikScenario::settings_after_launch() {
    // Removing a file that does not exist is no error, so this also works before any settings were
    // written.
    std::filesystem::remove(directory / SETTINGS_FILE_NAME);
    write_settings("5", "I", "4", "10");
}

// Missing parent folders are created, and an existing file is overwritten.
void OrbikScenario::make_file(std::string_view relative, bool on_drive_d,
                              std::string_view content) {
    const std::filesystem::path path = (on_drive_d ? drive_d : directory) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Binary mode keeps each CR LF as it is. An empty file gives an empty string, not nullopt.
std::optional<std::string> OrbikScenario::file(std::string_view name) const {
    std::ifstream in(directory / name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

harness::ProgramRun OrbikScenario::run(const std::string& script, bool no_display,
                                       const std::function<void()>& before_start) {
    harness::ProgramSpec spec;
    spec.main = [before_start] {
        if (before_start) before_start();
        return orbik_main();
    };
    spec.script = script;
    spec.directory = directory;
    spec.screenshots = screenshots;
    spec.noDisplay = no_display;
    spec.start = clock_start;
    spec.afterScreenshot = after_screenshot;
    harness::ProgramRun result = harness::RunProgram(spec);
    // A non-fatal check, so the caller still gets the result to examine.
    EXPECT_EQ(result.error, "") << "script:\n" << script;
    return result;
}

bool shows_text(const std::filesystem::path& png, std::string_view text) {
    const std::optional<support::ScreenshotImage> image = support::ReadScreenshot(png);
    if (!image) return false;
    const int text_width = static_cast<int>(text.size()) * 8;
    // The glyphs' pixels, the black ones first: they rule out most places at once.
    std::vector<std::pair<int, int>> ink;
    // Bit 7 of a glyph row is its leftmost pixel: x = 10 falls in the second character, at bit 5.
    std::vector<std::pair<int, int>> paper;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < text_width; ++x) {
            const uint8_t row = kFont8x16[static_cast<uint8_t>(text[static_cast<size_t>(x / 8)])]
                                         [static_cast<size_t>(y)];
            ((row >> (7 - x % 8)) & 1 ? ink : paper).emplace_back(x, y);
        }
    }
    // Tries every pixel position, not just character cells. Text wider than the image never
    // matches.
    for (int top = 0; top + 16 <= image->height; ++top) {
        for (int left = 0; left + text_width <= image->width; ++left) {
            const auto at = [&](const std::pair<int, int>& p) {
                return image->Black(left + p.first, top + p.second);
            };
            // Only the text's own cells are compared, so "MAIN" is also found inside a longer
            // word.
            if (std::all_of(ink.begin(), ink.end(), at) &&
                std::none_of(paper.begin(), paper.end(), at)) {
                return true;
            }
        }
    }
    return false;
}

std::optional<std::array<int, 4>> lit_area(const std::filesystem::path& png) {
    const std::optional<support::ScreenshotImage> image = support::ReadScreenshot(png);
    if (!image) return std::nullopt;
    const int width = image->width;
    const int height = image->height;
    // Starts inside out, so the first lit pixel sets all four edges. Lit pixels (3,7) and (9,5)
    // give {3, 5, 9, 7}, with right and bottom inclusive.
    std::array<int, 4> area{width, height, -1, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (image->Black(x, y)) continue;
            area = {std::min(area[0], x), std::min(area[1], y), std::max(area[2], x),
                    std::max(area[3], y)};
        }
    }
    if (area[2] < 0) return std::nullopt;
    return area;
}

}  // namespace orbik_test

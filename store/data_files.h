// The two record files both programs keep in the current directory: the entry file of program
// entries and sub-menus, and the settings file of one settings record. Their names, field
// layouts and defaults, and how a field's value is read as text or as a number.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "store/record_file.h"

inline constexpr char ENTRY_FILE_NAME[] = "orbikdat.cfg";
inline constexpr char SETTINGS_FILE_NAME[] = "orbiksys.cfg";

// One record of the entry file: a program entry ("N" in is_menu, the path of its menu in menu)
// or a sub-menu ("Y", its name in description, its parent's menu path in menu, the rest empty).
struct MenuEntryRecord {
    enum Field : std::int16_t {
        description = 1,
        drive,
        path,
        filename,
        arguments,
        password,
        menu,
        is_menu,
    };
    static constexpr std::int16_t FIELD_COUNT = 8;
    // Widths of fields 1 to 8; element 0 is not used.
    static constexpr std::array<std::uint16_t, FIELD_COUNT + 1> WIDTHS{0,  36, 3,  65, 13,
                                                                       41, 11, 94, 2};
};

// The settings record, the first record of the settings file. Numbers are decimal text.
struct SystemSettingsRecord {
    enum Field : std::int16_t {
        color_scheme = 1,  // "1" to "6"
        opener_flag,       // "L": show the opening window at the next start; "I": do not
        blank_minutes,     // "1" to "60"
        bounce_seconds,    // "1" to "120"
    };
    static constexpr std::int16_t FIELD_COUNT = 4;
    static constexpr std::array<std::uint16_t, FIELD_COUNT + 1> WIDTHS{0, 3, 2, 2, 3};
    // The record the menu program writes when the file holds none, fields 1 to 4.
    static constexpr std::array<const char*, FIELD_COUNT + 1> DEFAULTS{nullptr, "5", "L", "4",
                                                                       "10"};
};

// Record sizes (without the status byte) and the byte offsets of the fields in a record on
// disk, counted from the status byte: both are fixed by the files that exist.
template <std::size_t N>
constexpr std::size_t record_size_of(const std::array<std::uint16_t, N>& widths) {
    std::size_t size = 0;
    for (std::size_t k = 1; k < N; ++k) size += widths[k];
    return size;
}
template <std::size_t N>
constexpr std::size_t disk_offset_of(const std::array<std::uint16_t, N>& widths,
                                     std::size_t field) {
    std::size_t offset = 1;
    for (std::size_t k = 1; k < field; ++k) offset += widths[k];
    return offset;
}
static_assert(record_size_of(MenuEntryRecord::WIDTHS) == 265);
static_assert(disk_offset_of(MenuEntryRecord::WIDTHS, MenuEntryRecord::drive) == 37);
static_assert(disk_offset_of(MenuEntryRecord::WIDTHS, MenuEntryRecord::path) == 40);
static_assert(disk_offset_of(MenuEntryRecord::WIDTHS, MenuEntryRecord::filename) == 105);
static_assert(disk_offset_of(MenuEntryRecord::WIDTHS, MenuEntryRecord::arguments) == 118);
static_assert(disk_offset_of(MenuEntryRecord::WIDTHS, MenuEntryRecord::password) == 159);
static_assert(disk_offset_of(MenuEntryRecord::WIDTHS, MenuEntryRecord::menu) == 170);
static_assert(disk_offset_of(MenuEntryRecord::WIDTHS, MenuEntryRecord::is_menu) == 264);
static_assert(record_size_of(SystemSettingsRecord::WIDTHS) == 10);
static_assert(disk_offset_of(SystemSettingsRecord::WIDTHS, SystemSettingsRecord::opener_flag) == 4);
static_assert(disk_offset_of(SystemSettingsRecord::WIDTHS, SystemSettingsRecord::blank_minutes) ==
              6);
static_assert(disk_offset_of(SystemSettingsRecord::WIDTHS, SystemSettingsRecord::bounce_seconds) ==
              8);

// Define the layout of an opened entry or settings file; the results of define_fields.
std::int16_t define_entry_fields(RecordFile& entry_file, std::int16_t read_mode);
std::int16_t define_settings_fields(RecordFile& settings_file, std::int16_t read_mode);

// Puts the default settings into the cleared record buffer of `settings_file` (the caller
// saves them). RF_ERROR when the handle has no settings layout.
std::int16_t put_default_settings(RecordFile& settings_file);

// One field of the settings record and the value to put there.
struct SettingsValue {
    std::int16_t field;
    std::string value;
};

// Rewrites the settings record the handle stands behind with `values` put into it, under the
// file's lock: the record is read again first, so that what another program wrote into its
// other fields since stays. A file without a whole record gets the default record with
// `values` put into it, appended. The result of the write (RF_ERROR also when the lock cannot
// be had; write_refusal() tells why).
std::int16_t rewrite_settings(RecordFile& settings_file,
                              std::initializer_list<SettingsValue> values);

// The values of fields 1 to 8 of an entry record; element 0 is not used.
using EntryValues = std::array<std::string, MenuEntryRecord::FIELD_COUNT + 1>;

// The values of the entry record in the record buffer of `entry_file`.
EntryValues entry_values(const RecordFile& entry_file);

// Clears the record buffer of `entry_file`, then puts `values` into fields 1 to 8 (each cut to
// its field as put_field does): the record then holds no byte of an earlier record or of an
// earlier value (a removed password, a longer name) behind its values. RF_ERROR when the
// handle has no entry layout; the buffer is then unchanged.
std::int16_t put_entry_values(RecordFile& entry_file, const EntryValues& values);

// The value of field `field` of the record buffer as text: its bytes up to the first NUL, or
// all of them. Empty when the field does not exist.
std::string field_text(const RecordFile& file, std::int16_t field);

// The value of the leading decimal digits of `text`; 0 when it begins with no digit, and
// INT32_MAX when the digits are worth more.
std::int32_t decimal_value(std::string_view text);

// decimal_value of field_text.
std::int32_t field_number(const RecordFile& file, std::int16_t field);

// Menu paths as both programs keep them: "MAIN", then "/" and a sub-menu's name for each level
// below, upper case. A path fits the entry file's `menu` field (MENU_PATH_SIZE - 1 characters
// and a terminator); the programs make at most MAX_MENU_LEVELS levels, MAIN included.
inline constexpr std::size_t MENU_PATH_SIZE = MenuEntryRecord::WIDTHS[MenuEntryRecord::menu];
inline constexpr int MAX_MENU_LEVELS = 5;

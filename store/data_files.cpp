#include "store/data_files.h"

#include <climits>

std::int16_t define_entry_fields(RecordFile& entry_file, std::int16_t read_mode) {
    // The widths are passed one by one beside FIELD_COUNT, so a field added to the layout needs
    // its own argument here too.
    const auto& w = MenuEntryRecord::WIDTHS;
    return entry_file.define_fields(read_mode, MenuEntryRecord::FIELD_COUNT, w[1], w[2], w[3], w[4],
                                    w[5], w[6], w[7], w[8]);
}

std::int16_t define_settings_fields(RecordFile& settings_file, std::int16_t read_mode) {
    const auto& w = SystemSettingsRecord::WIDTHS;
    return settings_file.define_fields(read_mode, SystemSettingsRecord::FIELD_COUNT, w[1], w[2],
                                       w[3], w[4]);
}

std::int16_t put_default_settings(RecordFile& settings_file) {
    // Every width is checked before clear_record, so a handle with another layout is refused with
    // its buffer unchanged.
    for (std::int16_t field = 1; field <= SystemSettingsRecord::FIELD_COUNT; ++field) {
        if (settings_file.field_width(field) != SystemSettingsRecord::WIDTHS[field])
            return RF_ERROR;
    }
    settings_file.clear_record();
    for (std::int16_t field = 1; field <= SystemSettingsRecord::FIELD_COUNT; ++field) {
        settings_file.put_field(field, SystemSettingsRecord::DEFAULTS[field]);
    }
    return RF_OK;
}

std::int16_t rewrite_settings(RecordFile& settings_file,
                              std::initializer_list<SettingsValue> values) {
    if (settings_file.lock() != RF_OK) return RF_ERROR;
    // A file without a whole record gets the one the menu program writes at its start, so that
    // the values are stored all the same.
    const bool without_record = settings_file.is_empty() == RF_ERROR;
    if (without_record) {
        put_default_settings(settings_file);
    } else {
        // From behind the record to its start and read: the record as the file holds it now.
        settings_file.skip(RF_READ, 0);
    }
    for (const SettingsValue& v : values) settings_file.put_field(v.field, v.value.c_str());
    const std::int16_t saved = settings_file.save(without_record ? RF_APPEND : RF_REWRITE);
    settings_file.unlock();
    return saved;
}

EntryValues entry_values(const RecordFile& entry_file) {
    EntryValues values;
    for (std::int16_t field = 1; field <= MenuEntryRecord::FIELD_COUNT; ++field) {
        values[static_cast<std::size_t>(field)] = field_text(entry_file, field);
    }
    return values;
}

std::int16_t put_entry_values(RecordFile& entry_file, const EntryValues& values) {
    for (std::int16_t field = 1; field <= MenuEntryRecord::FIELD_COUNT; ++field) {
        if (entry_file.field_width(field) != MenuEntryRecord::WIDTHS[field]) return RF_ERROR;
    }
    if (entry_file.clear_record() != RF_OK) return RF_ERROR;
    for (std::int16_t field = 1; field <= MenuEntryRecord::FIELD_COUNT; ++field) {
        entry_file.put_field(field, values[static_cast<std::size_t>(field)].c_str());
    }
    return RF_OK;
}

std::string field_text(const RecordFile& file, std::int16_t field) {
    std::string bytes(file.field_width(field), '\0');
    if (file.get_field(field, bytes.data()) != RF_OK) return {};
    bytes.resize(value_length(bytes.data(), bytes.size()));
    return bytes;
}

std::int32_t decimal_value(std::string_view text) {
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value never exceeds INT32_MAX when the next digit is added
        // and the 64-bit product cannot overflow: "2147483648" gives INT32_MAX, "12a" gives 12.
        if (value > INT32_MAX) return INT32_MAX;
    }
    return static_cast<std::int32_t>(value);
}

std::int32_t field_number(const RecordFile& file, std::int16_t field) {
    return decimal_value(field_text(file, field));
}

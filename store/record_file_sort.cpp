// Sorting on disk: an exchange sort that holds two records and their keys in memory and
// rewrites two records at every exchange.
#include <cstring>

#include "store/record_file.h"

namespace {

// Keys compare as strings of unsigned bytes; a key that begins another is the smaller.
int compare_keys(const char* a, const char* b) {
    return std::strcmp(a, b);  // strcmp compares as unsigned char
}

}  // namespace

void RecordFile::make_key(const char* record, std::span<const std::int16_t> key_fields,
                          char* key) const {
    char* end = key;
    for (const std::int16_t field : key_fields) {
        const char* value = record + field_offset(field);
        const std::size_t length = value_length(value, field_widths[field]);
        std::memcpy(end, value, length);
        end += length;
    }
    *end = '\0';
}

std::int16_t RecordFile::sort(std::int16_t read_mode, std::int16_t key1, std::int16_t key2,
                              std::int16_t key3, std::int16_t order) {
    if (!is_ready() || file_size == data_start) return RF_ERROR;
    if (read_mode != RF_NO_READ && read_mode != RF_READ) return RF_ERROR;
    for (const std::int16_t key : {key1, key2, key3}) {
        if (key < 0 || key > field_count) return RF_ERROR;
    }
    if (key1 == 0 || (key2 == 0 && key3 != 0)) return RF_ERROR;
    if (order != RF_DESCENDING && order != RF_ASCENDING) return RF_ERROR;
    const std::array<std::int16_t, 3> all_keys{key1, key2, key3};
    const std::span<const std::int16_t> key_fields(all_keys.data(),
                                                    key3 != 0 ? 3 : key2 != 0 ? 2 : 1);
    std::size_t key_width = 0;
    for (const std::int16_t field : key_fields) key_width += field_widths[field];
    if (key_width >= static_cast<std::size_t>(RF_TEXT_SIZE)) return RF_ERROR;  // must fit

    if (!seek(0, SEEK_SET)) return RF_ERROR;
    const std::int32_t n = record_count();
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        char outer_status = 0;
        if (!seek(i * record_span(), SEEK_SET) || !read_byte(outer_status) ||
            read_buffer(2) != RF_OK) {
            return RF_ERROR;
        }
        make_key(sort_buffer_1.get(), key_fields, value_buffer.data());
        for (std::int32_t j = i + 1; j < n; ++j) {
            char inner_status = 0;
            if (!seek(j * record_span(), SEEK_SET) || !read_byte(inner_status) ||
                read_buffer(3) != RF_OK) {
                return RF_ERROR;
            }
            make_key(sort_buffer_2.get(), key_fields, compare_buffer.data());
            const int order_of_keys = compare_keys(value_buffer.data(), compare_buffer.data());
            const bool exchange = order == RF_ASCENDING ? order_of_keys > 0 : order_of_keys < 0;
            if (!exchange) continue;
            if (swap_records(i, j, outer_status, inner_status) != RF_OK) return RF_ERROR;
            outer_status = inner_status;
        }
    }

    if (!seek(0, SEEK_SET)) return RF_ERROR;
    if (read_mode == RF_READ) return next();
    record_state = RS_POSITIONED;
    return RF_OK;
}

std::int16_t RecordFile::swap_records(std::int32_t first, std::int32_t second, char first_status,
                                      char second_status) {
    char status = 0;
    if (!seek(first * record_span(), SEEK_SET) || !write_byte(data_file, second_status) ||
        write_buffer(3) != RF_OK || !seek(second * record_span(), SEEK_SET) ||
        !write_byte(data_file, first_status) || write_buffer(2) != RF_OK ||
        !seek(first * record_span(), SEEK_SET) || !read_byte(status) || read_buffer(2) != RF_OK) {
        return RF_ERROR;
    }
    value_buffer = compare_buffer;
    return RF_OK;
}

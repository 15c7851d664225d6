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

    // The seek writes out what the stream holds: the exchanges write past it.
    if (!seek(0, SEEK_SET)) return RF_ERROR;
    const std::int16_t sorted = exchange_passes(key_fields, order);
    files->drop_buffer(data_file);  // it may hold records that exchanges have rewritten
    if (sorted != RF_OK || !seek(0, SEEK_SET)) return RF_ERROR;
    if (read_mode == RF_READ) return next();
    record_state = RS_POSITIONED;
    return RF_OK;
}

std::int16_t RecordFile::exchange_passes(std::span<const std::int16_t> key_fields,
                                         std::int16_t order) {
    const std::int32_t n = record_count();
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        char outer_status = 0;
        files->drop_buffer(data_file);  // it may hold records that exchanges have rewritten
        if (!seek(i * record_span(), SEEK_SET) || !read_byte(outer_status) ||
            read_buffer(2) != RF_OK) {
            return RF_ERROR;
        }
        make_key(sort_buffer_1.get(), key_fields, value_buffer.data());
        // The inner records are read one after the other, and an exchange writes past the
        // stream's buffer, so that no seek drops the buffer during a pass: the two records an
        // exchange writes lie behind the read position and are not read again in this pass.
        for (std::int32_t j = i + 1; j < n; ++j) {
            char inner_status = 0;
            if (!read_byte(inner_status) || read_buffer(3) != RF_OK) return RF_ERROR;
            make_key(sort_buffer_2.get(), key_fields, compare_buffer.data());
            const int order_of_keys = compare_keys(value_buffer.data(), compare_buffer.data());
            const bool exchange = order == RF_ASCENDING ? order_of_keys > 0 : order_of_keys < 0;
            if (!exchange) continue;
            if (swap_records(i, j, outer_status, inner_status) != RF_OK) return RF_ERROR;
            outer_status = inner_status;
        }
    }
    return RF_OK;
}

std::int16_t RecordFile::swap_records(std::int32_t first, std::int32_t second, char first_status,
                                      char second_status) {
    if (write_record_at(first, second_status, sort_buffer_2.get()) != RF_OK) return RF_ERROR;
    if (write_record_at(second, first_status, sort_buffer_1.get()) != RF_OK) {
        // Record `first` is put back, so that a failed exchange loses neither record.
        write_record_at(first, first_status, sort_buffer_1.get());
        return RF_ERROR;
    }
    // Record `first` now holds what sort_buffer_2 held: taken from memory, not read back.
    std::memcpy(sort_buffer_1.get(), sort_buffer_2.get(), record_size);
    value_buffer = compare_buffer;
    return RF_OK;
}

std::int16_t RecordFile::write_record_at(std::int32_t record, char status, const char* fields) {
    const std::array<std::span<const char>, 2> pieces{std::span<const char>(&status, 1),
                                                      std::span<const char>(fields, record_size)};
    return files->write_at(data_file, record * record_span(), pieces) == 1u + record_size
               ? RF_OK
               : RF_ERROR;
}

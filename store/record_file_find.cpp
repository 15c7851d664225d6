// Best-match find: one pass over the records in file order.
#include <algorithm>
#include <cstring>

#include "base/ascii_case.h"
#include "store/record_file.h"

namespace {

// Positions, counted from 0 and before the end of both texts, at which they hold the same byte.
int agreeing_positions(const char* key, const char* value) {
    int score = 0;
    for (; *key != '\0' && *value != '\0'; ++key, ++value) {
        if (*key == *value) ++score;
    }
    return score;
}

}  // namespace

std::int16_t RecordFile::find(std::int16_t read_mode, std::int16_t field, const char* key,
                              std::int16_t case_mode, std::int16_t start_mode) {
    if (!is_ready() || file_size == data_start || !field_exists(field)) return RF_ERROR;
    const std::size_t width = field_widths[field];
    if (width >= static_cast<std::size_t>(RF_TEXT_SIZE)) return RF_ERROR;  // the value must fit
    const bool ignore_case = case_mode == RF_IGNORE_CASE;

    match_buffer[0] = '\0';
    // A value has fewer than RF_TEXT_SIZE bytes, so key bytes beyond that can never score.
    std::strncpy(key_buffer.data(), key, key_buffer.size() - 1);
    key_buffer.back() = '\0';
    if (ignore_case) base::ascii_upper_in_place(key_buffer.data());

    long first = 0;  // start of the first record to search
    long n = 0;
    if (start_mode == RF_FROM_START) {
        n = record_count();
    } else if (find_next_pos <= file_size) {
        first = find_next_pos;
        n = (file_size - first) / record_span();
        if (n == 0) return RF_ERROR;  // nothing left to search
    }
    // A continued search beyond the end (the file shrank) searches nothing.
    if (!seek(first, SEEK_SET)) return RF_ERROR;

    // The records are read one after the other through sort_buffer_1, with no seek between
    // them: a seek on the stream drops its buffer. A value scores at most the key's length and
    // at most the field's width; once a record has that score no later one can win, so the
    // search ends there (with an empty key before the first record).
    int best_score = 0;
    long best_start = 0;  // the file's first record when no record scores
    const int highest_score = static_cast<int>(std::min(std::strlen(key_buffer.data()), width));
    const long offset = field_offset(field);
    for (long k = 0; k < n && best_score < highest_score; ++k) {
        char status = 0;
        if (!read_byte(status) || read_buffer(2) != RF_OK) return RF_ERROR;
        std::memcpy(value_buffer.data(), &sort_buffer_1[offset], width);
        value_buffer[width] = '\0';
        std::strcpy(compare_buffer.data(), value_buffer.data());
        if (ignore_case) base::ascii_upper_in_place(compare_buffer.data());
        const int score = agreeing_positions(key_buffer.data(), compare_buffer.data());
        if (score > best_score) {
            best_score = score;
            best_start = first + k * record_span();
            std::strcpy(match_buffer.data(), value_buffer.data());
        }
    }

    if (!seek(best_start, SEEK_SET)) return RF_ERROR;
    if (read_mode == RF_READ) {
        if (next() != RF_OK) return RF_ERROR;
    } else {
        set_positioned();
    }
    find_next_pos = static_cast<std::int32_t>(best_start + record_span());
    return std::strcmp(key, match_buffer.data()) == 0 ? RF_OK : RF_NOT_EXACT;
}

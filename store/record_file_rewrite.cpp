// Changing many records at once: every record passes the caller's decision on its way into a
// copy that replaces the data file as a pack's copy does, so the file holds all of the
// changes or none of them.
#include <cstring>

#include "store/record_file.h"

std::int16_t RecordFile::rewrite_records(
    const std::function<RecordChange(std::int32_t record, char status)>& change) {
    return writing([&]() -> std::int16_t {
        const std::int32_t count = record_count();
        if (count == 0) {
            set_positioned();
            return RF_OK;
        }
        if (!seek(0, SEEK_SET) || begin_copy() != RF_OK) return RF_ERROR;
        bool changed = false;  // a cut-off tail alone is no reason to write
        long copied = 0;
        for (std::int32_t k = 0; k < count; ++k) {
            // The record as read stays in sort_buffer_1; the caller changes record_buffer.
            char status = 0;
            if (!read_byte(status) || read_buffer(2) != RF_OK) return abandon_copy();
            std::memcpy(record_buffer.get(), sort_buffer_1.get(), record_size);
            const RecordChange what = change(k, status);
            if (what == RC_DROP) {
                changed = true;
                continue;
            }
            const char* source = sort_buffer_1.get();
            if (what == RC_CHANGED &&
                std::memcmp(record_buffer.get(), sort_buffer_1.get(), record_size) != 0) {
                source = record_buffer.get();
                changed = true;
            }
            if (!write_byte(temp_file, status) ||
                files->write(source, record_size, temp_file) != record_size) {
                return abandon_copy();
            }
            copied += record_span();
        }
        if (!changed) {
            abandon_copy();  // nothing to write: the data file stays as it is
            if (!seek(0, SEEK_SET)) return RF_ERROR;
        } else if (finish_copy(static_cast<std::int32_t>(copied)) != RF_OK) {
            return RF_ERROR;
        }
        set_positioned();
        return RF_OK;
    });
}

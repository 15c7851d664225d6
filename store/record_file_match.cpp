// Finding a record chosen earlier by its bytes: the position it had is tried first, then the
// file is read from its start, so that a record moved by another program's pack or sort is
// found again and a record changed or removed meanwhile is never taken for it.
#include <cstring>

#include "store/record_file.h"

std::int32_t RecordFile::record_number() const {
    if (!behind_loaded_record()) return -1;
    return static_cast<std::int32_t>(loaded_record_end / record_span()) - 1;
}

std::int16_t RecordFile::stand_on_record(std::span<const char> fields, std::int32_t hint) {
    refusal = WR_FAILED;
    if (!is_ready() || lock_depth == 0 || fields.size() != record_size) return RF_ERROR;
    const std::int32_t count = record_count();
    // Reads the record at the cursor into sort_buffer_1; true when it is active and holds
    // exactly `fields`. A failed read ends the search (`failed`).
    bool failed = false;
    const auto holds_fields = [&] {
        char status = 0;
        if (!read_byte(status) || read_buffer(2) != RF_OK) {
            failed = true;
            return false;
        }
        return status == RECORD_ACTIVE &&
               std::memcmp(sort_buffer_1.get(), fields.data(), record_size) == 0;
    };
    const auto stand_on = [&](std::int32_t k) {
        std::memcpy(record_buffer.get(), sort_buffer_1.get(), record_size);
        record_state = RS_LOADED_ACTIVE;
        loaded_record_end = (k + 1) * record_span();
        refusal = WR_NONE;
        return RF_OK;
    };

    if (hint >= 0 && hint < count) {
        failed = !seek(hint * record_span(), SEEK_SET);
        if (!failed && holds_fields()) return stand_on(hint);
    }
    if (!failed) failed = !seek(0, SEEK_SET);
    if (!failed) {
        for (std::int32_t k = 0; k < count && !failed; ++k) {
            if (holds_fields()) return stand_on(k);
        }
        if (!failed) refusal = WR_NONE;  // read through: no such record
    }
    set_positioned();
    return RF_ERROR;
}

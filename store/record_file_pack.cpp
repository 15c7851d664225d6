// Packing: the active records are copied into a temporary file, which then replaces the data
// file in one rename. Until that rename the data file is never touched, so a pack that fails
// at any step leaves it as it was.
#include "store/record_file.h"

std::int16_t RecordFile::pack(std::int16_t read_mode) {
    if (!is_ready() || file_size == data_start) return RF_ERROR;
    if (read_mode != RF_NO_READ && read_mode != RF_READ) return RF_ERROR;
    // The seek also writes out what earlier saves left in the stream's buffer.
    if (!seek(0, SEEK_SET)) return RF_ERROR;
    temp_file = files->open(PACK_TEMP_FILE_NAME, "wb+");
    if (temp_file == nullptr) return RF_ERROR;
    // The copy replaces the data file, so it takes its permissions: a file kept private
    // (the entry file holds passwords) stays private.
    if (files->copy_mode(data_file, temp_file) != 0) return abandon_pack();

    // Whole records only: a cut-off tail is dropped like a damaged record.
    const std::int32_t count = record_count();
    long copied = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        char status = 0;
        if (!read_byte(status)) return abandon_pack();
        if (status != RECORD_ACTIVE) {
            if (!seek(record_size, SEEK_CUR)) return abandon_pack();
            continue;
        }
        if (read_buffer(1) != RF_OK || !write_byte(temp_file, RECORD_ACTIVE) ||
            write_buffer(4) != RF_OK) {
            return abandon_pack();
        }
        copied += record_span();
    }
    if (files->sync(temp_file) != 0 || files->seek(temp_file, 0, SEEK_SET) != 0 ||
        files->rename(PACK_TEMP_FILE_NAME, file_name) != 0) {
        return abandon_pack();
    }

    // The copy is the data file now; its stream goes on as the handle's stream. Nothing of the
    // old stream is needed any more (its writes went out with the first seek), so a failure
    // to close it changes nothing.
    files->close(data_file);
    data_file = temp_file;
    temp_file = nullptr;
    file_size = static_cast<std::int32_t>(copied);
    loaded_record_end = -1;
    if (read_mode == RF_READ) {
        next();  // record_state tells what it found
    } else {
        record_state = RS_POSITIONED;
    }
    return RF_OK;
}

std::int16_t RecordFile::abandon_pack() {
    files->close(temp_file);
    temp_file = nullptr;
    files->remove(PACK_TEMP_FILE_NAME);
    return RF_ERROR;
}

// Packing, and the copy that pack and sort write in place of the data file: a private
// temporary file beside the data file, synced and renamed over it in one step. Until that
// rename the data file is never touched, so a pack or sort that fails or is killed at any step
// leaves it as it was.
#include "store/record_file.h"

#include <cerrno>

#include "store/private_file.h"
#include "store/redo_note.h"

std::int16_t RecordFile::begin_copy() {
    // A symlink stays a link: the file it points to is the one replaced.
    target_name = files->resolve(file_name);
    if (target_name.empty()) return RF_ERROR;
    // A redo note belongs to the file it was written for, never to the copy that replaces it;
    // the directory's sync after the rename makes its removal last.
    if (files->remove(redo_note_name_of(target_name).c_str()) != 0 && errno != ENOENT) {
        return RF_ERROR;
    }
    temp_name = copy_name_of(target_name);
    temp_file = files->create_private(temp_name.c_str());
    if (temp_file == nullptr) return RF_ERROR;
    // The copy replaces the data file, so it takes its permissions: a file kept private
    // (the entry file holds passwords) stays private.
    if (files->copy_mode(data_file, temp_file) != 0) return abandon_copy();
    return RF_OK;
}

std::int16_t RecordFile::finish_copy(std::int32_t size) {
    // The lock goes with the file: the copy is locked before it takes the name, so no other
    // program can write it between the rename and this handle's next write. Nothing else has
    // the copy open, so only a failing system refuses the lock.
    if (files->sync(temp_file) != 0 || files->seek(temp_file, 0, SEEK_SET) != 0 ||
        (lock_depth > 0 && files->lock(temp_file) != 0) ||
        files->rename(temp_name.c_str(), target_name.c_str()) != 0) {
        return abandon_copy();
    }
    // The rename is done and cannot be taken back. Only the directory's sync makes it survive
    // a power loss: without it the handle goes on with the new file all the same, but the
    // operation is not reported done.
    const bool durable = files->sync_directory(target_name) == 0;
    // The copy is the data file now; its stream goes on as the handle's stream. Nothing of the
    // old stream is needed any more (every write was flushed when it was made), so a failure
    // to close it changes nothing.
    files->close(data_file);
    data_file = temp_file;
    temp_file = nullptr;
    file_size = size;
    loaded_record_end = -1;
    return durable ? RF_OK : RF_ERROR;
}

std::int16_t RecordFile::abandon_copy() {
    files->close(temp_file);
    temp_file = nullptr;
    files->remove(temp_name.c_str());
    return RF_ERROR;
}

std::int16_t RecordFile::pack(std::int16_t read_mode) {
    return writing([&] { return pack_file(read_mode); });
}

std::int16_t RecordFile::pack_file(std::int16_t read_mode) {
    if (file_size == data_start) return RF_ERROR;
    if (read_mode != RF_NO_READ && read_mode != RF_READ) return RF_ERROR;
    if (!seek(0, SEEK_SET) || begin_copy() != RF_OK) return RF_ERROR;

    // Whole records only: a cut-off tail is dropped like a damaged record.
    const std::int32_t count = record_count();
    long copied = 0;
    for (std::int32_t k = 0; k < count; ++k) {
        char status = 0;
        if (!read_byte(status)) return abandon_copy();
        if (status != RECORD_ACTIVE) {
            if (!seek(record_size, SEEK_CUR)) return abandon_copy();
            continue;
        }
        if (read_buffer(1) != RF_OK || !write_byte(temp_file, RECORD_ACTIVE) ||
            write_buffer(4) != RF_OK) {
            return abandon_copy();
        }
        copied += record_span();
    }
    if (finish_copy(static_cast<std::int32_t>(copied)) != RF_OK) return RF_ERROR;
    if (read_mode == RF_READ) {
        next();  // record_state tells what it found
    } else {
        set_positioned();
    }
    return RF_OK;
}

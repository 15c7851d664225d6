// Moving the cursor through the file, the queries, saving, and the deletion marks.
#include "store/record_file.h"

#include <cstring>

#include "store/redo_note.h"

namespace {

// Moves the cursor by computing byte offsets from the record span, which is the status byte plus
// the fields. Each read notes where its record ends, and stepping back, rewriting and changing a
// mark work only while the cursor is still at that point. Writes run under the lock through
// writing(), and are flushed before they report success. A file size that is no multiple of the
// span means a cut-off tail, which is not counted as a record.
bool valid_read_mode(std::int16_t read_mode) {
    return read_mode == RF_NO_READ || read_mode == RF_READ;
}

}  // namespace

std::int16_t RecordFile::read_record(long start) {
    // Forgotten before reading, so that after a short read no later rewrite or mark can act on the
    // previous record from a wrong position.
    loaded_record_end = -1;
    char status = 0;
    if (!read_byte(status) || read_buffer(1) != RF_OK) return RF_ERROR;
    // A damaged record is read all the same: the caller can mark it, recall it or step back.
    loaded_record_end = start + record_span();
    if (status == RECORD_ACTIVE) {
        record_state = RS_LOADED_ACTIVE;
    } else if (status == RECORD_DELETED) {
        record_state = RS_LOADED_DELETED;
    } else {
        return RF_ERROR;
    }
    return RF_OK;
}

bool RecordFile::behind_loaded_record() const {
    // The test for more than 0 matters: position() gives -1 on failure, which would otherwise
    // equal the -1 that stands for no record.
    return loaded_record_end > 0 && position() == loaded_record_end;
}

void RecordFile::set_positioned() {
    record_state = RS_POSITIONED;
    loaded_record_end = -1;
}

std::int16_t RecordFile::next() {
    if (!is_ready()) return RF_ERROR;
    if (file_size == data_start) {
        record_state = RS_FILE_EMPTY;
        return RF_ERROR;
    }
    const long at = position();
    // Only the exact end is caught here. At a cut-off tail the read goes ahead and fails as a
    // short one.
    if (at < 0 || at == file_size) return RF_ERROR;
    return read_record(at);
}

std::int16_t RecordFile::previous() {
    if (!is_ready()) return RF_ERROR;
    if (file_size == data_start) {
        record_state = RS_FILE_EMPTY;
        return RF_ERROR;
    }
    if (!behind_loaded_record() || loaded_record_end <= record_span()) return RF_ERROR;
    // Two spans back from the end of the current record. With a span of 36 and the cursor at 108,
    // behind record 3, record 2 starts at 36.
    const long start = loaded_record_end - 2 * record_span();
    if (!seek(start, SEEK_SET)) return RF_ERROR;
    return read_record(start);
}

std::int16_t RecordFile::rewind(std::int16_t read_mode) {
    if (!is_ready() || !valid_read_mode(read_mode)) return RF_ERROR;
    if (!seek(0, SEEK_SET)) return RF_ERROR;
    if (read_mode == RF_READ) return next();
    set_positioned();
    return RF_OK;
}

std::int16_t RecordFile::skip(std::int16_t read_mode, std::int32_t n) {
    if (!is_ready() || file_size == data_start || !valid_read_mode(read_mode)) return RF_ERROR;
    const long at = position();
    if (at < 0) return RF_ERROR;
    // In 64 bits, so that no offset can wrap around into the file.
    const long long target =
        at + (static_cast<long long>(n) - 1) * static_cast<long long>(record_span());
    // With a span of 36 and the cursor at 36, behind record 1, n = 1 gives 36 (record 2), n = 0
    // gives 0 (record 1 again) and n = -1 gives -36, which is refused.
    if (target < data_start || target >= file_size) return RF_ERROR;
    if (!seek(static_cast<long>(target), SEEK_SET)) return RF_ERROR;
    if (read_mode == RF_READ) return next();
    set_positioned();
    return RF_OK;
}

std::int16_t RecordFile::last(std::int16_t read_mode) {
    if (!is_ready() || !valid_read_mode(read_mode) || file_size == data_start) return RF_ERROR;
    // Behind the last whole record, so that a cut-off tail is not taken for a record.
    if (!seek(record_count() * record_span(), SEEK_SET)) return RF_ERROR;
    // Skipping 0 records steps back one span. With 80 bytes and a span of 36, the seek goes to 72
    // and the last record starts at 36. If only a tail exists, the target is negative and skip()
    // refuses it.
    return skip(read_mode, 0);
}

std::int16_t RecordFile::at_end() const {
    if (data_file == nullptr) return 1;
    const long at = position();
    return at < 0 || at == file_size ? 1 : 0;
}

std::int32_t RecordFile::record_count() const {
    // The division drops a cut-off tail: 80 bytes with a span of 36 are 2 records.
    return static_cast<std::int32_t>(file_size / record_span());
}

std::int16_t RecordFile::is_empty() const { return record_count() == 0 ? RF_ERROR : RF_OK; }

std::int16_t RecordFile::clear_record() {
    if (!has_buffers()) return RF_ERROR;
    std::memset(record_buffer.get(), 0, record_size);
    return RF_OK;
}

std::int16_t RecordFile::save(std::int16_t mode) {
    const std::int16_t saved = writing([&] { return save_record(mode); });
    // An append lands behind whatever the file holds: after another program's pack or sort
    // it goes into the new file, which lock() has opened.
    if (saved != RF_OK && mode == RF_APPEND && refusal == WR_REPLACED) {
        return writing([&] { return save_record(mode); });
    }
    return saved;
}

std::int16_t RecordFile::save_record(std::int16_t mode) {
    if (mode == RF_APPEND) {
        // Behind the last whole record: a cut-off tail is overwritten, never built upon. The
        // seek empties the stream's buffer, which takes the status byte and the record whole,
        // so the sync hands them to the system in one write.
        const long end = record_count() * record_span();
        if (!seek(end, SEEK_SET) || !write_byte(data_file, RECORD_ACTIVE) ||
            write_buffer(1) != RF_OK || files->sync(data_file) != 0 ||
            (end == 0 && files->sync_directory(file_name) != 0)) {
            // Whatever reached the file is no record until a later append writes over it.
            // A file's first record also makes its name durable (open may just have made it).
            loaded_record_end = -1;
            return RF_ERROR;
        }
        file_size = static_cast<std::int32_t>(end + record_span());
        record_state = RS_LOADED_ACTIVE;
        loaded_record_end = file_size;
        return RF_OK;
    }
    if (mode != RF_REWRITE || file_size == data_start || !behind_loaded_record()) return RF_ERROR;
    return rewrite_fields();
}

std::int16_t RecordFile::rewrite_fields() {
    // Under the lock: the fields as the file holds them now, read afresh, are the note's old
    // bytes. The read leaves the cursor behind the record again, as a failing note leaves it.
    const long start = loaded_record_end - static_cast<long>(record_size);
    RedoNote note;
    note.offset = static_cast<std::uint64_t>(start);
    note.file_size = static_cast<std::uint64_t>(file_size);
    note.old_bytes.resize(record_size);
    note.new_bytes.assign(record_buffer.get(), record_size);
    const std::string target = files->resolve(file_name);
    if (target.empty()) return RF_ERROR;
    std::string note_name = redo_note_name_of(target);
    // A note that an earlier failed write of this file left is finished first: a new note
    // would take its name, and the record it describes could stay half written. (It leaves
    // the stream at the file's start; the read below puts the cursor back.)
    const bool no_note_left = apply_redo_note(*files, data_file, note_name);
    if (!seek(start, SEEK_SET) ||
        files->read(note.old_bytes.data(), record_size, data_file) != record_size ||
        !no_note_left) {
        return RF_ERROR;
    }
    // Bytes that do not change cannot be torn into a mix: no note is needed.
    if (note.old_bytes == note.new_bytes) {
        note_name.clear();
    } else {
        switch (write_redo_note(*files, note_name, note)) {
            case NoteWrite::written:
                break;
            case NoteWrite::not_allowed:
                note_name.clear();
                break;
            case NoteWrite::failed:
                return RF_ERROR;
        }
    }
    // The seek empties the stream's buffer, so the fields reach the system in one write.
    if (!seek(start, SEEK_SET) || write_buffer(1) != RF_OK || files->sync(data_file) != 0) {
        // The note stays: whatever part of the write reached the file, the next open finishes.
        return RF_ERROR;
    }
    // Unsynced: a note that a power loss brings back finds its bytes new already.
    if (!note_name.empty()) files->remove(note_name.c_str());
    return RF_OK;
}

std::int16_t RecordFile::set_status(char status, RecordState loaded_state) {
    if (!is_ready() || file_size == data_start || !behind_loaded_record()) return RF_ERROR;
    char stored = 0;
    if (!seek(-record_span(), SEEK_CUR) || !read_byte(stored)) return RF_ERROR;
    if (stored == status) {
        seek(record_size, SEEK_CUR);
        return RF_ERROR;
    }
    if (!seek(-1, SEEK_CUR) || !write_byte(data_file, status) || files->sync(data_file) != 0 ||
        !seek(record_size, SEEK_CUR)) {
        return RF_ERROR;
    }
    record_state = loaded_state;
    return RF_OK;
}

std::int16_t RecordFile::mark_deleted() {
    return writing([&] { return set_status(RECORD_DELETED, RS_LOADED_DELETED); });
}

std::int16_t RecordFile::recall() {
    return writing([&] { return set_status(RECORD_ACTIVE, RS_LOADED_ACTIVE); });
}

// The handle, its field layout and the transfer of fields and whole records.
#include "store/record_file.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <new>

#include "store/private_file.h"
#include "store/redo_note.h"

// Keeps a record file's stream, field layout and buffers together, and moves raw bytes between
// them. A handle is opened, then given a layout; until both are done the record operations refuse
// to run. Field puts and gets touch only the record buffer, while the small byte and buffer
// transfers act at the stream position, so the moving and saving code must seek first. The size
// taken at opening is refreshed when the outermost lock is taken, because record counts and
// end-of-file tests rely on it.
RecordFile::RecordFile() : RecordFile(host_file_layer()) {}

RecordFile::RecordFile(FileLayer& file_layer) : files(&file_layer) {}

RecordFile::~RecordFile() {
    if (temp_file != nullptr) files->close(temp_file);
    if (data_file != nullptr) files->close(data_file);
}

std::int16_t RecordFile::open(const char* name) {
    // Whatever happens, the handle is left either open on `name` or closed and naming no file.
    if (data_file != nullptr) files->close(data_file);
    data_file = nullptr;
    file_name = nullptr;
    read_only_ = false;
    lock_depth = 0;
    refusal = WR_NONE;
    find_next_pos = 0;
    loaded_record_end = -1;
    std::FILE* stream = open_stream(name);
    if (stream == nullptr) {
        read_only_ = false;
        return RF_ERROR;
    }
    const long size = files->size(stream);
    if (size < 0 || size > INT32_MAX) {
        files->close(stream);
        read_only_ = false;
        return RF_ERROR;
    }
    data_file = stream;
    file_name = name;
    data_start = 0;
    file_size = static_cast<std::int32_t>(size);
    if (!read_only_) clear_leftovers();
    return RF_OK;
}

std::FILE* RecordFile::open_stream(const char* name) {
    // One open that creates a missing file and never empties one: two programs starting at
    // once in a new directory both keep what the other appends.
    std::FILE* stream = files->open(name, FileAccess::update, false);
    if (stream != nullptr ||
        (errno != ELOOP && errno != EACCES && errno != EPERM && errno != EROFS)) {
        return stream;
    }
    // A symlink, or a file that may not be written.
    switch (files->link_trust(name)) {
        case LinkTrust::untrusted: {
            // Where others can write the directory, a link planted by someone else would lead
            // this program's writes into that person's files: such a file is only read, at the
            // place the link names (the kernel may refuse to follow the link itself).
            const std::string target = files->resolve(name);
            stream =
                target.empty() ? nullptr : files->open(target.c_str(), FileAccess::read, false);
            break;
        }
        case LinkTrust::trusted:
            stream = files->open(name, FileAccess::update, true);
            if (stream != nullptr || (errno != EACCES && errno != EPERM && errno != EROFS)) {
                return stream;
            }
            stream = files->open(name, FileAccess::read, true);
            break;
        case LinkTrust::not_a_link:
            stream = files->open(name, FileAccess::read, false);
            break;
    }
    read_only_ = stream != nullptr;
    return stream;
}

void RecordFile::clear_leftovers() {
    // A pack or sort killed before its rename leaves its copy (the entry file's holds the
    // passwords), a rewrite cut short its redo note. Under the file's lock neither is being
    // written, so what is found then is left over: the copy is removed, the note's write
    // finished. A lock held elsewhere leaves them to a later open.
    if (files->lock(data_file) != 0) return;
    if (files->same_file(data_file, file_name)) {
        const std::string target = files->resolve(file_name);
        if (!target.empty()) {
            files->remove(copy_name_of(target).c_str());
            apply_redo_note(*files, data_file, redo_note_name_of(target));
        }
    }
    files->unlock(data_file);
}

std::int16_t RecordFile::define_field_list(std::int16_t read_mode, std::int16_t count,
                                           std::span<const long> widths) {
    // Until the layout is complete the handle has none, so nothing can use stale buffers.
    release_buffers();
    // With field_count at 0, field_exists() rejects every number, so a failure below leaves no
    // half-valid layout behind.
    record_size = 0;
    field_count = 0;
    if (read_mode != RF_NO_READ && read_mode != RF_READ) return RF_ERROR;
    if (count < 1 || count > RF_MAX_FIELDS || widths.size() != static_cast<std::size_t>(count)) {
        return RF_ERROR;
    }
    long total = 0;
    for (const long width : widths) {
        // Each width is checked before it is added. With at most 32767 fields of 65535 bytes the
        // sum is below 2^31, so it cannot overflow even a 32-bit long.
        if (width < 1 || width > UINT16_MAX) return RF_ERROR;
        total += width;
    }
    // The sum must fit record_size. Widths 40000 and 30000 make 70000, which would wrap to 4464 in
    // 16 bits.
    if (total > UINT16_MAX) return RF_ERROR;
    for (std::size_t k = 0; k < widths.size(); ++k) {
        // Fields are numbered from 1, so the first width goes to element 1.
        field_widths[k + 1] = static_cast<std::uint16_t>(widths[k]);
    }
    const auto size = static_cast<std::size_t>(total);
    // The trailing parentheses clear the buffer, and nothrow turns a failed allocation into a null
    // pointer, tested below, instead of an exception.
    record_buffer.reset(new (std::nothrow) char[size]());
    sort_buffer_1.reset(new (std::nothrow) char[size]());
    sort_buffer_2.reset(new (std::nothrow) char[size]());
    if (!record_buffer || !sort_buffer_1 || !sort_buffer_2) {
        release_buffers();
        return RF_ERROR;
    }
    record_size = static_cast<std::uint16_t>(total);
    field_count = count;
    if (read_mode == RF_READ) {
        // A failed read does not fail the definition: on an empty file the layout stands, RF_OK is
        // returned and the state is RS_FILE_EMPTY.
        next();  // record_state tells what it found
    } else {
        set_positioned();
    }
    return RF_OK;
}

void RecordFile::release_buffers() {
    record_buffer.reset();
    sort_buffer_1.reset();
    sort_buffer_2.reset();
}

// Adds the widths of the fields before this one. With widths 10, 20 and 5, field 3 starts at byte
// 30. The number is not checked here, so callers test field_exists() first.
long RecordFile::field_offset(std::int16_t field) const {
    long offset = 0;
    for (std::int16_t k = 1; k < field; ++k) offset += field_widths[k];
    return offset;
}

std::uint16_t RecordFile::field_width(std::int16_t field) const {
    return field_exists(field) ? field_widths[field] : 0;
}

void RecordFile::store_field(std::int16_t field, const char* text, std::size_t length) {
    // length is at most the width; only a text shorter than the field carries a NUL.
    char* dest = &record_buffer[field_offset(field)];
    std::memcpy(dest, text, length);
    if (length < field_widths[field]) dest[length] = '\0';
}

std::int16_t RecordFile::put_field(std::int16_t field, char* text) {
    if (!has_buffers() || !field_exists(field)) return RF_ERROR;
    const std::size_t width = field_widths[field];
    std::size_t length = std::strlen(text);
    if (length > width) {
        // One byte is kept for the NUL. In a field of width 5, "ABCDEFG" becomes "ABCD" plus NUL,
        // while "ABCDE" fits exactly and is stored without one.
        length = width - 1;
        text[length] = '\0';
    }
    store_field(field, text, length);
    return RF_OK;
}

std::int16_t RecordFile::put_field(std::int16_t field, const char* text) {
    if (!has_buffers() || !field_exists(field)) return RF_ERROR;
    const std::size_t width = field_widths[field];
    const std::size_t length = std::strlen(text);
    // The shorter length alone does the cutting; store_field() then adds the NUL in the buffer,
    // and the caller's text is only read.
    store_field(field, text, length > width ? width - 1 : length);
    return RF_OK;
}

std::int16_t RecordFile::get_field(std::int16_t field, char* dest) const {
    if (!has_buffers() || !field_exists(field)) return RF_ERROR;
    std::memcpy(dest, &record_buffer[field_offset(field)], field_widths[field]);
    return RF_OK;
}

std::int16_t RecordFile::close() {
    release_buffers();
    loaded_record_end = -1;
    lock_depth = 0;  // closing the stream gives the lock up
    if (data_file == nullptr) return RF_ERROR;
    const int closed = files->close(data_file);
    // Cleared even when closing failed, so that neither the destructor nor a second close() hands
    // the same stream to the file layer again.
    data_file = nullptr;
    return closed == 0 ? RF_OK : RF_ERROR;
}

long RecordFile::position() const {
    const long at = files->tell(data_file);
    return at > INT32_MAX ? -1 : at;
}

bool RecordFile::seek(long offset, int origin) const {
    return files->seek(data_file, offset, origin) == 0;
}

bool RecordFile::read_byte(char& byte) const { return files->read(&byte, 1, data_file) == 1; }

bool RecordFile::write_byte(std::FILE* stream, char byte) const {
    return files->write(&byte, 1, stream) == 1;
}

// Transfers the fields only, without the status byte. The caller must have placed the stream
// behind that byte, or have just written it.
std::int16_t RecordFile::write_buffer(std::int16_t which) {
    const char* source = nullptr;
    std::FILE* stream = data_file;
    switch (which) {
        case 1:
            source = record_buffer.get();
            break;
        case 2:
            source = sort_buffer_1.get();
            break;
        case 3:
            source = sort_buffer_2.get();
            break;
        case 4:
            source = record_buffer.get();
            stream = temp_file;
            break;
        default:
            return RF_OK;
    }
    if (source == nullptr || stream == nullptr) return RF_ERROR;
    return files->write(source, record_size, stream) == record_size ? RF_OK : RF_ERROR;
}

std::int16_t RecordFile::read_buffer(std::int16_t which) {
    char* dest = nullptr;
    switch (which) {
        case 1:
            dest = record_buffer.get();
            break;
        case 2:
            dest = sort_buffer_1.get();
            break;
        case 3:
            dest = sort_buffer_2.get();
            break;
        default:
            return RF_OK;
    }
    if (dest == nullptr || data_file == nullptr) return RF_ERROR;
    // A cut-off record gives fewer bytes than record_size and counts as a failure, though the
    // buffer may by then hold part of it.
    return files->read(dest, record_size, data_file) == record_size ? RF_OK : RF_ERROR;
}

std::int16_t RecordFile::lock() {
    // Set in advance, so that the early returns without a more specific reason report WR_FAILED.
    refusal = WR_FAILED;
    if (data_file == nullptr) return RF_ERROR;
    if (read_only_) {
        refusal = WR_READ_ONLY;
        return RF_ERROR;
    }
    // Only the outermost call takes the file's lock and refreshes the size. A writing operation
    // inside a caller's own lock() just raises the depth.
    if (lock_depth == 0) {
        if (files->lock(data_file) != 0) {
            refusal = WR_BUSY;
            return RF_ERROR;
        }
        // Tested once the lock is held, because another handle may have finished replacing the
        // file while this one waited.
        if (!files->same_file(data_file, file_name)) {
            // Renamed over by another handle's pack or sort: what this handle read is gone.
            // It goes on with the file that now has the name, from its start.
            files->unlock(data_file);
            files->close(data_file);
            data_file = nullptr;
            if (open(file_name) == RF_OK) set_positioned();
            // Set after open(), which resets the refusal to WR_NONE. The call fails even if the
            // new file opened well, since the caller's record came from the old one.
            refusal = WR_REPLACED;
            return RF_ERROR;
        }
        // Others may have written since this handle last read: their bytes are read afresh
        // (the flush drops what the stream read ahead) and appends go behind their records.
        const long size = files->size(data_file);
        if (size < 0 || size > INT32_MAX || files->flush(data_file) != 0) {
            files->unlock(data_file);
            return RF_ERROR;
        }
        file_size = static_cast<std::int32_t>(size);
    }
    ++lock_depth;
    refusal = WR_NONE;
    return RF_OK;
}

std::int16_t RecordFile::unlock() {
    if (lock_depth == 0 || data_file == nullptr) return RF_ERROR;
    // Inner calls only lower the depth; the file's lock is released when the count reaches 0.
    if (--lock_depth == 0) files->unlock(data_file);
    return RF_OK;
}

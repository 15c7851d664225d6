// The format of a record file and the result codes of the engine that reads and writes it.
// A record file is a plain sequence of records with no header, index or end marker: each record
// is one status byte followed by the fields back to back, each exactly its width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// Results of the record file operations.
inline constexpr std::int16_t RF_OK = 0;
inline constexpr std::int16_t RF_NOT_EXACT = 1;  // find: the best match differs from the key
inline constexpr std::int16_t RF_ERROR = 99;

// Status byte of a record on disk. Any other byte marks a damaged record.
inline constexpr char RECORD_ACTIVE = 'c';
inline constexpr char RECORD_DELETED = 'd';

// read_mode: read the record at the new position into the record buffer, or only position.
inline constexpr std::int16_t RF_NO_READ = 0;
inline constexpr std::int16_t RF_READ = 1;

// save mode.
inline constexpr std::int16_t RF_REWRITE = 0;
inline constexpr std::int16_t RF_APPEND = 1;

// find: case_mode and start_mode.
inline constexpr std::int16_t RF_IGNORE_CASE = 0;
inline constexpr std::int16_t RF_EXACT_CASE = 1;
inline constexpr std::int16_t RF_CONTINUE = 0;
inline constexpr std::int16_t RF_FROM_START = 1;

// sort order.
inline constexpr std::int16_t RF_DESCENDING = 0;
inline constexpr std::int16_t RF_ASCENDING = 1;

// Most fields a record may have; fields are numbered from 1.
inline constexpr std::int16_t RF_MAX_FIELDS = 101;
// Size of the work buffers of find and sort: keys and values are shorter than this.
inline constexpr std::int16_t RF_TEXT_SIZE = 256;

// The temporary file a pack or sort copies the records into is the data file's name with this
// behind it ("orbikdat.cfg.tmp"), beside the data file: each data file has its own, taken
// under that file's lock.
inline constexpr char PACK_COPY_SUFFIX[] = ".tmp";

// Why the last writing operation of a handle (save, mark_deleted, recall, pack, sort, lock)
// gave RF_ERROR.
enum WriteRefusal : std::int16_t {
    WR_NONE = 0,       // it did not fail
    WR_READ_ONLY = 1,  // the file could be opened for reading only
    WR_BUSY = 2,       // another program holds the file's lock
    WR_REPLACED = 3,   // another handle's pack or sort replaced the file; the handle has
                       // opened the new one (cursor at byte 0, nothing loaded)
    WR_FAILED = 4,     // a refused argument or cursor, or a failed transfer
};

// What the record buffer and the position hold after the last positioning or read.
enum RecordState : std::int16_t {
    RS_LOADED_ACTIVE = 0,   // an active record was read or appended
    RS_LOADED_DELETED = 1,  // a deleted record was read, or the record just read was marked
    RS_FILE_EMPTY = 2,      // a read found no record at all
    RS_POSITIONED = 3,      // positioned without reading
};

// Length of a field's value: its bytes up to the first NUL, or all `width` bytes when it holds
// none (a value as wide as its field is stored without terminator).
inline std::size_t value_length(const char* field, std::size_t width) {
    const void* nul = std::memchr(field, '\0', width);
    return nul == nullptr ? width : static_cast<std::size_t>(static_cast<const char*>(nul) - field);
}

// RecordFile: a handle on one record file (see record_format.h) with the field layout the
// program gives it, one record in memory as the current record, and the moves between that
// buffer and the file. The handle owns its record buffers and its stream; the caller owns the
// file name, which must stay valid and unchanged until close. The stream position is the
// cursor: after a read or write it lies behind that record, on the status byte of the next.
// Every operation returns RF_OK or RF_ERROR (find also RF_NOT_EXACT) and never throws.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>

#include "store/file_layer.h"
#include "store/record_format.h"

class RecordFile {
public:
    // A closed handle on the host's files, or on `files` (which must outlive the handle).
    RecordFile();
    explicit RecordFile(FileLayer& files);
    // Closes the stream when the handle is still open; the result is lost.
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // --- Handle, layout and field transfer ---

    // Opens `name` for update, creating it empty when missing, in one step that never empties
    // a file; an existing file that may not be written is opened for reading only
    // (read_only() then says so), and so is a symlink that someone else planted in a
    // directory others can write (FileLayer::link_trust). Anything but a regular file (a FIFO,
    // a device, a directory) is refused at once. The cursor is then byte 0. A copy that a
    // killed pack or sort left beside the file is removed, and a rewrite that a power loss or
    // a kill cut short is finished from its redo note (redo_note.h) when the file may be
    // written; a note never makes the open fail. The layout, the buffers and the
    // state are left as they were. RF_ERROR when no stream could be opened or its size
    // cannot be taken: the handle is then closed and names no file.
    std::int16_t open(const char* name);
    // True when the file is open for reading only: every write gives RF_ERROR (WR_READ_ONLY)
    // and changes nothing.
    bool read_only() const { return read_only_; }
    // True while the handle has a file open (open succeeded and no close since).
    bool is_open() const { return data_file != nullptr; }

    // Sets the layout: `count` fields (1 to RF_MAX_FIELDS) of the given widths (each at least 1,
    // together at most 65535 bytes), and makes the three record buffers (cleared). With RF_READ
    // it then reads the record at the cursor with next(), whose result only record_state tells;
    // with RF_NO_READ the state becomes RS_POSITIONED. RF_ERROR for a bad read_mode, count or
    // width, or when a buffer cannot be made: the handle then has no layout and no buffers and
    // refuses every record operation until it is defined again.
    template <typename... Widths>
    std::int16_t define_fields(std::int16_t read_mode, std::int16_t count, Widths... widths) {
        static_assert((std::is_integral_v<Widths> && ...), "field widths are integers");
        const std::array<long, sizeof...(Widths)> list{static_cast<long>(widths)...};
        return define_field_list(read_mode, count, list);
    }

    // Puts `text` into field `field` of the record buffer: whole and without terminator when it
    // is exactly as wide as the field, else with a NUL behind it; a text longer than the field
    // is first cut to width - 1 characters in the caller's string. The field's bytes behind
    // the NUL and every other field keep their contents; the file is not touched.
    // RF_ERROR, nothing changed, for a field number out of range or a handle without buffers.
    std::int16_t put_field(std::int16_t field, char* text);
    // The same for a text the caller cannot have shortened: the same bytes reach the field.
    std::int16_t put_field(std::int16_t field, const char* text);

    // Copies exactly the field's width in bytes (NULs and left-overs included, no terminator
    // added) from the record buffer to `dest`. RF_ERROR for a field number out of range or a
    // handle without buffers.
    std::int16_t get_field(std::int16_t field, char* dest) const;

    // The width of field `field`; 0 when there is no such field.
    std::uint16_t field_width(std::int16_t field) const;

    // Releases the record buffers, then closes the stream. RF_ERROR when closing fails or the
    // handle was not open; the buffers are released in either case.
    std::int16_t close();

    // --- Moving through the file ---
    // Each move that fails leaves record_state as it was, except that a read finding an empty
    // file sets RS_FILE_EMPTY.

    // Reads the record at the cursor (active or deleted). RF_ERROR at the end of the file, on
    // an empty file, a damaged status byte or a short read. A damaged record's bytes are in
    // the buffer and the cursor behind it, so that mark_deleted, recall, save(RF_REWRITE) and
    // previous act on it as on any record read.
    std::int16_t next();
    // Reads the record before the one just read or written. RF_ERROR when the cursor does not
    // lie behind a record that was read or written, or no record lies before that one.
    std::int16_t previous();
    // Cursor to byte 0; with RF_READ then next(), whose result is passed on.
    std::int16_t rewind(std::int16_t read_mode);
    // From behind record k to record k + n (from byte 0 to record n - 1), then as rewind.
    // RF_ERROR, cursor unchanged, when the target lies outside the file.
    std::int16_t skip(std::int16_t read_mode, std::int32_t n);
    // To the last whole record, then as rewind. RF_ERROR on an empty file.
    std::int16_t last(std::int16_t read_mode);

    // 1 when the cursor is at the end of the file (or cannot be taken), else 0.
    std::int16_t at_end() const;
    RecordState state() const { return record_state; }
    // Number of whole records, deleted and damaged ones included.
    std::int32_t record_count() const;
    // RF_ERROR when the file holds no whole record, else RF_OK.
    std::int16_t is_empty() const;

    // --- Saving and deleting ---
    // Each write is on the device (the stream flushed, the file's data synced, the directory
    // too when the write gave a new file its first record) before the operation returns RF_OK,
    // so neither a killed process nor a power loss loses what was reported saved; a failed
    // flush or sync is a failed write. Each record goes to the system in one write. Each writing
    // operation (save, mark_deleted, recall, pack, sort) holds the file's advisory lock while it
    // runs, so that two programs never write at once: it waits a short time for a lock another
    // program holds, then gives RF_ERROR (WR_BUSY) and changes nothing. Under the lock the handle
    // reads afresh what others wrote (appends go behind their records), and a handle whose file
    // another handle's pack or sort has replaced writes nothing to the old one: RF_ERROR
    // (WR_REPLACED), and the handle opens the new file (an append, which depends on no position,
    // then goes on into the new file).

    // Takes the lock for a sequence of operations (a read and the write that depends on it),
    // as each writing operation does for itself; nested calls count. RF_ERROR, not held, as
    // said above (WR_READ_ONLY, WR_BUSY, WR_REPLACED), or when the handle is not open.
    std::int16_t lock();
    // Gives up one lock(); RF_ERROR when none is held.
    std::int16_t unlock();
    // Why the last writing operation or lock() gave RF_ERROR; WR_NONE after one that did not.
    WriteRefusal write_refusal() const { return refusal; }

    // Clears the record buffer, so that the fields put next carry no byte of an earlier
    // record or value behind their NULs. RF_ERROR for a handle without buffers.
    std::int16_t clear_record();

    // RF_APPEND: writes the record buffer as a new active record behind the last whole record
    // (the end of the file). RF_REWRITE: writes the record buffer over the fields of the record
    // just read or written, keeping its status byte; when that changes any byte, a redo note
    // (redo_note.h) is written and synced first and removed after, so that a power loss in the
    // middle of the write leaves the old fields or the new ones, never a mix. RF_ERROR for a
    // bad mode, a failed write, a note that cannot be written and synced (nothing is then
    // written in place), or a rewrite when the cursor does not lie behind a record that was
    // read or written.
    std::int16_t save(std::int16_t mode);
    // Marks the record just read or written as deleted (active again). RF_ERROR, the cursor
    // behind the record, when it is deleted (active) already; RF_ERROR, nothing written, when
    // the cursor does not lie behind a record that was read or written. A damaged status is
    // replaced by either.
    std::int16_t mark_deleted();
    std::int16_t recall();

    // Drops every record that is not active by copying the rest, in order, into a private
    // copy named by PACK_COPY_SUFFIX beside the data file (beside its target when the name is
    // a symlink, which stays a link), syncing the copy, renaming it over the data file and
    // syncing the directory; a lock held on the file is held on the new file from the rename. On
    // success the cursor is byte 0 (RF_READ: behind the first record, or RS_FILE_EMPTY when none is
    // left). On RF_ERROR the data file is as it was, the temporary file is removed, the handle
    // stays open and record_state is unchanged.
    std::int16_t pack(std::int16_t read_mode);

    // --- Finding and sorting ---

    // Scores the value of field `field` of every record (RF_FROM_START), or of the records
    // behind the one found last (RF_CONTINUE), by the positions at which it agrees with `key`,
    // and stands on the first record with the highest score (the file's first record when none
    // scores): read with RF_READ, else only positioned. RF_OK when `key` equals that record's
    // value byte for byte, RF_NOT_EXACT when not. RF_ERROR on an empty file, a bad field, a
    // field wider than RF_TEXT_SIZE - 1, a continued search with no record left, or a failed
    // read; the next continued search then starts where the last successful one said.
    // The records are scored through sort_buffer_1; record_buffer changes only with RF_READ.
    std::int16_t find(std::int16_t read_mode, std::int16_t field, const char* key,
                      std::int16_t case_mode, std::int16_t start_mode);

    // Sorts the records by the values of key1, key2 and key3 (0 for none) joined, as unsigned
    // bytes, RF_ASCENDING or RF_DESCENDING, into the order an exchange sort gives (for i, for
    // j > i: exchange records i and j when i's key is greater, or smaller); each record keeps
    // its status byte and a cut-off tail stays at the end. The sorted file is written as pack
    // writes its copy and renamed over the data file, so the file holds either the old order
    // or the new one. Afterwards the cursor is byte 0, or behind the first record with RF_READ
    // (whose next() result is passed on). RF_ERROR, nothing changed, for an empty file, bad
    // arguments (also key fields wider than RF_TEXT_SIZE - 1 together) or any failed step.
    // record_buffer is not used.
    std::int16_t sort(std::int16_t read_mode, std::int16_t key1, std::int16_t key2,
                      std::int16_t key3, std::int16_t order);

    // --- Acting on records chosen earlier (record_file_match.cpp, record_file_rewrite.cpp) ---
    // A program that lets the user choose a record and changes it later keeps the record's
    // fields as it read them: meanwhile other programs may have written, packed or sorted the
    // file, so a position alone may name another record by then. Under the lock, these find
    // the chosen record again by its bytes, or change many records as one replacing copy.

    // The number (from 0) of the record just read or written; -1 when the cursor does not lie
    // behind one.
    std::int32_t record_number() const;

    // Under the caller's lock(): stands on the active record whose fields are exactly `fields`
    // (record_size bytes, NULs and what lies behind them included): record `hint` (from 0)
    // when it holds them, else the first such record in file order. RF_OK with that record in
    // record_buffer (RS_LOADED_ACTIVE) and the cursor behind it, so that save(RF_REWRITE) and
    // mark_deleted act on it. RF_ERROR when no lock is held, `fields` is not record_size bytes
    // long, no active record holds them (write_refusal() then says WR_NONE) or a read fails
    // (WR_FAILED); the cursor is then positioned with no record loaded, record_buffer as it was.
    std::int16_t stand_on_record(std::span<const char> fields, std::int32_t hint);

    // What rewrite_records does with one record.
    enum RecordChange : std::int16_t {
        RC_KEEP,     // copied as it was read
        RC_CHANGED,  // record_buffer copied in its place, with the record's status byte
        RC_DROP,     // left out
    };
    // Calls `change` with the number and the status byte of each whole record in file order,
    // its fields in record_buffer (for get_field and put_field; `change` must not move the
    // cursor), and writes what it answers as one copy renamed over the data file, as pack
    // does, under the lock: another program sees every change or none, and a failure at any
    // step leaves the data file as it was. A cut-off tail is left out of the copy. When every
    // answer is RC_KEEP the file is not written at all. RF_OK, the cursor then at byte 0 with
    // nothing loaded (RS_POSITIONED); RF_ERROR as pack gives it (write_refusal() says why),
    // record_buffer then holding whatever record was read last.
    std::int16_t rewrite_records(
        const std::function<RecordChange(std::int32_t record, char status)>& change);

private:
    std::int16_t define_field_list(std::int16_t read_mode, std::int16_t count,
                                   std::span<const long> widths);
    // The stream open's one open gives (read_only_ set when it could only read), or nullptr.
    std::FILE* open_stream(const char* name);
    void clear_leftovers();
    void release_buffers();
    bool has_buffers() const { return record_buffer != nullptr; }
    bool is_ready() const { return data_file != nullptr && has_buffers(); }
    long record_span() const { return static_cast<long>(record_size) + 1; }
    long field_offset(std::int16_t field) const;
    bool field_exists(std::int16_t field) const { return field >= 1 && field <= field_count; }
    void store_field(std::int16_t field, const char* text, std::size_t length);

    // The cursor, or -1 when it cannot be taken or does not fit 32 bits.
    long position() const;
    bool seek(long offset, int origin) const;
    bool read_byte(char& byte) const;
    bool write_byte(std::FILE* stream, char byte) const;
    // Reads the status byte and the fields of the record starting at `start`, where the cursor is.
    std::int16_t read_record(long start);
    bool behind_loaded_record() const;
    std::int16_t set_status(char status, RecordState loaded_state);
    std::int16_t abandon_copy();

    // Moves record_size bytes between a record buffer and a stream at its position (1 to 3:
    // record_buffer, sort_buffer_1, sort_buffer_2 with data_file; write 4: record_buffer to
    // temp_file). RF_ERROR on a short transfer; any other `which` does nothing and gives RF_OK.
    std::int16_t write_buffer(std::int16_t which);
    std::int16_t read_buffer(std::int16_t which);
    // The copy that replaces the data file (pack, sort): begin_copy creates the private
    // temporary file with the data file's permissions; finish_copy syncs it, locks it (when the
    // handle holds the lock), renames it over the data file, syncs the directory and makes it
    // the handle's stream of `size` bytes. Both remove the temporary file and give RF_ERROR on
    // failure, the data file untouched; only a directory that cannot be synced after the
    // rename gives RF_ERROR with the new file in place and the handle on it.
    std::int16_t begin_copy();
    std::int16_t finish_copy(std::int32_t size);
    // Writes the bytes of the whole file (`file`) as the copy, its records in the order of
    // `items` (record numbers in the lower 32 bits), the cut-off tail last.
    std::int16_t write_sorted_copy(const char* file, const std::uint64_t* items);
    // Where the cursor stands after a positioning without reading: no record is loaded.
    void set_positioned();
    // Runs one writing operation under the lock, and records why it failed.
    template <typename Write>
    std::int16_t writing(Write write) {
        if (!is_ready()) {
            refusal = WR_FAILED;
            return RF_ERROR;
        }
        if (lock() != RF_OK) return RF_ERROR;
        const std::int16_t result = write();
        unlock();
        refusal = result == RF_OK ? WR_NONE : WR_FAILED;
        return result;
    }
    // The writing operations themselves.
    std::int16_t save_record(std::int16_t mode);
    std::int16_t rewrite_fields();
    std::int16_t pack_file(std::int16_t read_mode);
    std::int16_t sort_file(std::int16_t read_mode, std::int16_t key1, std::int16_t key2,
                           std::int16_t key3, std::int16_t order);
    // The key of `record` (the fields of one record) by the key fields, into `key`.
    void make_key(const char* record, std::span<const std::int16_t> key_fields, char* key) const;

    std::unique_ptr<char[]> record_buffer;  // the current record's fields, no status byte
    std::unique_ptr<char[]> sort_buffer_1;  // find's record (read_buffer 2)
    std::unique_ptr<char[]> sort_buffer_2;  // the third record buffer (read_buffer 3)
    std::uint16_t record_size = 0;          // sum of the field widths
    std::FILE* data_file = nullptr;
    std::FILE* temp_file = nullptr;   // open only while packing or sorting
    std::string temp_name;            // its name, beside the data file's target
    std::string target_name;          // the file the copy replaces
    const char* file_name = nullptr;  // the caller's, kept for the pack's rename
    std::int32_t file_size = 0;       // kept current by open, append and pack
    std::int16_t field_count = 0;
    std::int32_t data_start = 0;                                  // the first record is at byte 0
    std::array<std::uint16_t, RF_MAX_FIELDS + 1> field_widths{};  // element 0 unused
    RecordState record_state = RS_LOADED_ACTIVE;
    std::int32_t find_next_pos = 0;  // where a continued find starts
    std::array<char, RF_TEXT_SIZE> key_buffer{};
    std::array<char, RF_TEXT_SIZE> value_buffer{};
    std::array<char, RF_TEXT_SIZE> compare_buffer{};
    std::array<char, RF_TEXT_SIZE> match_buffer{};
    // End of the record last read (whatever its status byte) or written, -1 when none or after
    // a positioning: the operations on "the record just read" act only while the cursor is
    // there.
    long loaded_record_end = -1;
    bool read_only_ = false;
    int lock_depth = 0;  // lock() calls not yet given up
    WriteRefusal refusal = WR_NONE;
    FileLayer* files;
};

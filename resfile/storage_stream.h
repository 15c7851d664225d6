// STORAGE_STREAM: one open entry of a UI_STORAGE (an object or a directory) read and written as
// a byte stream over its inode; OPEN_INODE: the storage's shared record of an open inode, which
// every stream on that inode uses. A stream borrows its storage: close every stream (or let it
// go out of scope) before the storage is closed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "resfile/directory_entry.h"
#include "resfile/storage_format.h"
#include "resfile/storage_stats.h"

class UI_STORAGE;

struct OPEN_INODE {
    int16_t useCount = 0;  // streams bound to the record; 0 = free
    int16_t modified = 0;  // 1 once a write went through one of its streams
    uint32_t inodeNumber = 0;
    STORAGE_INODE inode;     // the working copy of the inode
    uint16_t reserved1 = 0;  // reserved words of the entry the inode was opened through
    uint16_t reserved2 = 0;
};

class STORAGE_STREAM {
public:
    static constexpr int kMapEntries = 5;

    // An unbound stream (InitStream).
    STORAGE_STREAM();
    // OpenStream(storage, name, classID, flags); test `streamError` (0 = open).
    STORAGE_STREAM(UI_STORAGE& storage, std::string_view name, int16_t classID, uint16_t flags);
    ~STORAGE_STREAM();  // CloseStream
    STORAGE_STREAM(const STORAGE_STREAM&) = delete;
    STORAGE_STREAM& operator=(const STORAGE_STREAM&) = delete;

    // Opens the object or directory `name` ("~DIR~NAME", or NAME in the current directory).
    // With STORAGE_READ an existing entry is opened at position 0 and `classID` is its stored
    // class; STORAGE_CREATE replaces an existing object by a new empty one; with
    // STORAGE_CREATE_IF_MISSING a missing one is created. On a read-only storage only
    // STORAGE_READ counts. Failure leaves `streamError`: 2 not found, 13 refused, 22 bad name,
    // 12 no open-inode record, or the storage's error after a failed inode transfer.
    void OpenStream(UI_STORAGE& storage, std::string_view name, int16_t classID, uint16_t flags);
    // Makes the stream unbound: empty block map, `streamError` 0, no storage.
    void InitStream();
    // Unbinds the stream; the last stream of an inode writes it back when it was changed or
    // the stream is writable (a failed write leaves the error in `streamError`).
    void CloseStream();
    // Binds the stream to the storage's record of `entry`'s inode (made from `inode` when none
    // is in use); truncate = 1 sets the size to 0. No record to be had: `streamError` 12.
    void RegisterInode(UI_STORAGE& storage, const DIRECTORY_ENTRY& entry,
                       const STORAGE_INODE& inode, int truncate);
    // The stream's open-inode record, or nullptr (`streamError` 2 unbound, 9 bad slot).
    // The pointer is valid until another stream is bound on the storage.
    OPEN_INODE* InodeRecord();
    // The file block of logical block n, allocating missing blocks; 0 on failure.
    uint16_t MapBlock(uint16_t n);

    // Moves `count` bytes between `buffer` and the stream at `position` (mode 0 read, 1 write).
    // Returns the bytes moved (a read stops at the object's size; 0 at the end), or -1 when the
    // stream is in error, not writable for a write, or a block cannot be had (then `position`
    // and the size are unchanged).
    int ReadWrite(void* buffer, uint16_t count, int mode);
    int Read(void* buffer, uint16_t count) { return ReadWrite(buffer, count, 0); }
    int Write(const void* buffer, uint16_t count);

    // Reads a counted string of at most `maximum` characters into `buffer` (maximum + 1 bytes,
    // terminated). Returns length + 2; 0 at the end of the data; -1 when the stream is in error
    // or the stored length is over `maximum` (then `position` is back at the length word and the
    // text is empty); the number of characters read when the data end inside the text.
    int ReadString(char* buffer, uint16_t maximum);
    int ReadString(std::string& text, uint16_t maximum);
    // Reads a counted string of any length; length 0 gives an empty text. Results as above.
    int ReadNewString(std::string& text);
    // Writes a counted string (empty = absent): length + 2, or -1 / a short count on failure.
    int WriteString(std::string_view text);

    // Directory streams. FindEntry: 1 with `position` at the entry named `name` (exact bytes),
    // else 0 with `position` at the end of the directory. ReadEntry: bytes read (0 at the end),
    // -1 on a failed or short transfer or a name over 63 characters. WriteEntry: bytes written
    // at `position`, or -1.
    int FindEntry(std::string_view name);
    int ReadEntry(DIRECTORY_ENTRY& entry);
    int WriteEntry(const DIRECTORY_ENTRY& entry);

    // Stamps the object and the storage header with the current time.
    void Touch();
    // The shared stats record filled from the stream's inode, or nullptr when unbound.
    const STORAGE_STATS* StreamStats();

    // Bytes from `position` to the end of the object (0 when unbound or in error).
    int32_t Remaining();

    int16_t streamError = 0;
    int16_t classID = 0;
    std::string objectName;  // at most 31 characters
    UI_STORAGE* storage = nullptr;
    int16_t inodeSlot = -1;
    int32_t position = -1;
    uint16_t streamFlags = 0;
    std::array<uint16_t, kMapEntries> mapLogical{};
    std::array<uint16_t, kMapEntries> mapPhysical{};
    // Window records being read through this stream, one inside the other; the record codecs
    // refuse to nest deeper than records::kMaxNesting.
    int nestingDepth = 0;

private:
    int Transfer(uint8_t* readInto, const uint8_t* writeFrom, uint16_t count);
    uint16_t LookUpBlock(OPEN_INODE& record, uint16_t n);
    uint16_t IndexEntry(uint16_t& indexBlock, uint32_t entry, bool allocate);
    void ClearMap();
};

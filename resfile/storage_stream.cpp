// Streams over the objects and directories of a storage: opening, binding to the shared
// open-inode record, the block map and the byte and string transfers.
#include "resfile/storage_stream.h"

#include <algorithm>
#include <cstring>

#include "resfile/little_endian.h"
#include "resfile/ui_storage.h"

using namespace storage_format;

namespace {

// A failed inode transfer moves the storage's error into the stream; it is never 0 there.
int16_t TakeStorageError(UI_STORAGE& storage) {
    int16_t error = storage.storageError != 0 ? storage.storageError : STORAGE_ERROR_INVALID;
    // The error is moved, not copied: left in the storage, it would make the next Flush refuse to
    // write.
    storage.storageError = 0;
    return error;
}

// The size comes from the file and is signed, so a damaged inode can hold a negative or huge
// value. Later position arithmetic relies on this range.
bool PlausibleInode(const STORAGE_INODE& inode) {
    return inode.size >= 0 && inode.size <= kMaxObjectBytes;
}

}  // namespace

STORAGE_STREAM::STORAGE_STREAM() { InitStream(); }

STORAGE_STREAM::STORAGE_STREAM(UI_STORAGE& s, std::string_view name, int16_t id, uint16_t flags) {
    OpenStream(s, name, id, flags);
}

STORAGE_STREAM::~STORAGE_STREAM() { CloseStream(); }

// A physical block of 0 marks a map entry as empty. MapBlock tests that first, so the zeroed
// logical numbers are not mistaken for logical block 0.
void STORAGE_STREAM::ClearMap() {
    mapLogical.fill(0);
    mapPhysical.fill(0);
}

// Forgets the binding without lowering the record's useCount, so a bound stream has to go through
// CloseStream first, as OpenStream does.
void STORAGE_STREAM::InitStream() {
    ClearMap();
    streamError = 0;
    storage = nullptr;
    inodeSlot = -1;
    position = -1;
}

// Resolves the directory, finds or creates the entry there, gets its inode, and leaves the binding
// to RegisterInode. Each early return comes before that binding, so a failed open holds no
// open-inode record and closing the stream has nothing to release.
void STORAGE_STREAM::OpenStream(UI_STORAGE& s, std::string_view name, int16_t id, uint16_t flags) {
    CloseStream();
    InitStream();
    if (name.empty() || !s.currentDirectory) {
        streamError = STORAGE_ERROR_INVALID;
        return;
    }
    streamFlags = (s.storageFlags & STORAGE_WRITE) ? flags : STORAGE_READ;

    DirectoryRef directory;
    std::string_view last;
    s.ResolveName(name, directory, last);
    if (last.empty() || last.size() > kMaxStreamName) {
        streamError = STORAGE_ERROR_INVALID;
        return;
    }
    // The search also sets up the next step: on a match the directory stands at the entry, ready
    // for ReadEntry, and after a full scan without one it stands at the end, where WriteEntry
    // appends.
    int found = directory->FindEntry(last);
    if ((streamFlags & STORAGE_CREATE) && found) {
        if (s.RemoveObject(name) != 0) {
            streamError = STORAGE_ERROR_REFUSED;
            return;
        }
        OPEN_INODE* parent = directory->InodeRecord();
        // Removing the object can move the directory's position, so it is put back at the end for
        // the new entry.
        directory->position = parent != nullptr ? parent->inode.size : 0;
        found = 0;
    }

    DIRECTORY_ENTRY entry;
    STORAGE_INODE inode;
    if (found) {
        if (directory->ReadEntry(entry) <= 0) {
            streamError = STORAGE_ERROR_INVALID;
            return;
        }
        classID = entry.classID;
        objectName = entry.name;
        // When the inode is already open, the shared record is newer than the stored inode,
        // because size and time changes stay in the record until it is written back.
        int open = s.FindOpenInode(entry.inodeNumber);
        if (open >= 0) {
            inode = s.openInodes[open].inode;
        } else {
            // Cleared first so that the error taken below belongs to this transfer and not to an
            // earlier one.
            s.storageError = 0;
            if (s.AccessInode(entry.inodeNumber, inode, 0) != 0) {
                streamError = TakeStorageError(s);
                return;
            }
        }
        // An inode without links no longer belongs to an object, even if an entry still names it.
        if (inode.linkCount == 0) {
            streamError = STORAGE_ERROR_NOT_FOUND;
            return;
        }
        if (!PlausibleInode(inode)) {
            streamError = STORAGE_ERROR_INVALID;
            return;
        }
    } else {
        if (!(streamFlags & (STORAGE_CREATE | STORAGE_CREATE_IF_MISSING))) {
            streamError = STORAGE_ERROR_NOT_FOUND;
            return;
        }
        // Makes CloseStream write the new inode back even if no data is ever written to the
        // object.
        streamFlags |= STORAGE_WRITE;
        // Number 0 belongs to the root directory, so it can stand for failure here.
        uint32_t number = s.AllocateInode();
        if (number == 0) {
            streamError = TakeStorageError(s);
            return;
        }
        entry = DIRECTORY_ENTRY{number, id, 0, 0, std::string(last)};
        classID = id;
        objectName = std::string(last);
        directory->WriteEntry(entry);
        inode = STORAGE_INODE{};
        inode.linkCount = 1;
        inode.createTime = inode.modifyTime = s.files.Now();
    }
    if (streamFlags & STORAGE_CREATE) {
        streamFlags |= STORAGE_WRITE;
        int32_t now = s.files.Now();
        inode.createTime = inode.modifyTime = now;
        s.header->modifyTime = now;
        // The header has just been stamped, so Save need not stamp it again unless a later write
        // sets the flag.
        s.timePending = 0;
    }
    ClearMap();
    RegisterInode(s, entry, inode, (streamFlags & STORAGE_CREATE) ? 1 : 0);
}

void STORAGE_STREAM::RegisterInode(UI_STORAGE& s, const DIRECTORY_ENTRY& entry,
                                   const STORAGE_INODE& inode, int truncate) {
    int slot = s.FindOpenInode(entry.inodeNumber);
    if (slot >= 0) {
        // The record in use wins and the `inode` argument is ignored, so all streams on one inode
        // share the same size and block numbers.
        ++s.openInodes[slot].useCount;
    } else {
        s.storageError = 0;
        slot = s.AllocateOpenSlot();
        if (slot < 0) {
            streamError = STORAGE_ERROR_NO_MEMORY;
            return;
        }
        OPEN_INODE& record = s.openInodes[slot];
        record = OPEN_INODE{1, 0, entry.inodeNumber, inode, entry.reserved1, entry.reserved2};
    }
    // Only the size is reset. Block numbers stay in the record, and LookUpBlock hands them out
    // again for later writes.
    if (truncate == 1) s.openInodes[slot].inode.size = 0;
    inodeSlot = static_cast<int16_t>(slot);
    position = 0;
    // Set last: a stream whose slot allocation failed keeps a null storage, and CloseStream then
    // leaves the use counts alone.
    storage = &s;
}

// Streams keep a slot number and fetch the record through here, because the table's storage can
// move. A failed check also sets streamError, which makes later transfers on this stream return
// -1.
OPEN_INODE* STORAGE_STREAM::InodeRecord() {
    if (storage == nullptr) {
        streamError = STORAGE_ERROR_NOT_FOUND;
        return nullptr;
    }
    if (inodeSlot < 0 || inodeSlot >= storage->openCount ||
        static_cast<size_t>(inodeSlot) >= storage->openInodes.size() ||
        storage->openInodes[inodeSlot].useCount < 0) {
        streamError = STORAGE_ERROR_BAD_SLOT;
        return nullptr;
    }
    return &storage->openInodes[inodeSlot];
}

void STORAGE_STREAM::CloseStream() {
    ClearMap();
    if (storage == nullptr) return;  // never bound, or closed already
    OPEN_INODE* record = InodeRecord();
    // Only the last stream on the inode goes on to the write-back; the others just lower the
    // count.
    if (record != nullptr && --record->useCount <= 0) {
        record->useCount = 0;
        if (record->modified) record->inode.modifyTime = storage->files.Now();
        if (record->modified || (streamFlags & STORAGE_WRITE)) {
            // The write-back must not clear an error an operation has just set (a directory
            // released after a refused removal).
            const int16_t kept = storage->storageError;
            if (storage->AccessInode(record->inodeNumber, record->inode, 1) != 0)
                streamError = TakeStorageError(*storage);
            storage->storageError = kept;
        }
    }
    // streamError is left as it is, so the caller can still test it after closing.
    inodeSlot = -1;
    storage = nullptr;
}

// Returns the block number held in one 2-byte word of an index block; entry 3 lies at bytes 6 and
// 7. `indexBlock` is a reference, so an index block allocated here is recorded directly in the
// inode. A new index block must read as zeros, since any nonzero word is taken for a block number.
uint16_t STORAGE_STREAM::IndexEntry(uint16_t& indexBlock, uint32_t entry, bool allocate) {
    if (indexBlock == 0) {
        if (!allocate || (indexBlock = storage->AllocateBlock()) == 0) return 0;
    }
    uint8_t* index = storage->GetBlock(indexBlock);
    if (index == nullptr) return 0;
    uint16_t block = little_endian::Load16(index + 2 * entry);
    storage->ReleaseBlock(index, false);
    if (block != 0 || !allocate) return block;
    // The index block is let go while the new block is found: allocation uses the cache.
    block = storage->AllocateBlock();
    if (block == 0) return 0;
    // The earlier pointer ended with its release, so the index block has to be fetched again
    // before the new number is stored.
    index = storage->GetBlock(indexBlock);
    if (index == nullptr) return 0;
    little_endian::Store16(index + 2 * entry, block);
    storage->ReleaseBlock(index, true);
    return block;
}

// Picks the route by range: a number in the inode itself, one index block, or two index blocks in
// a row. Block 0 holds the storage header, so 0 can mean failure on each route.
uint16_t STORAGE_STREAM::LookUpBlock(OPEN_INODE& record, uint16_t n) {
    STORAGE_INODE& inode = record.inode;
    if (n < kFirstIndirect) {
        if (inode.directBlocks[n] == 0) inode.directBlocks[n] = storage->AllocateBlock();
        return inode.directBlocks[n];
    }
    if (n < kFirstDoubleIndirect) return IndexEntry(inode.indirectBlock, n - kFirstIndirect, true);
    if (n < kObjectBlockLimit) {
        // For m = kIndexEntries + 2, word 1 of the outer index block names the second index block,
        // and word 2 of that one names the data block.
        uint32_t m = n - kFirstDoubleIndirect;
        uint16_t second = IndexEntry(inode.doubleIndirectBlock, m / kIndexEntries, true);
        if (second == 0) return 0;
        return IndexEntry(second, m % kIndexEntries, true);
    }
    return 0;
}

// Keeps the latest translations in a small list, most recently used first, so that sequential
// access does not read index blocks for each transfer. Both arrays must be rotated alike, or
// logical and physical numbers no longer pair up.
uint16_t STORAGE_STREAM::MapBlock(uint16_t n) {
    for (int i = 0; i < kMapEntries; ++i) {
        if (mapPhysical[i] != 0 && mapLogical[i] == n) {
            uint16_t block = mapPhysical[i];
            // Moves the hit to the front and keeps the order of the rest: with i = 2, a b c d e
            // becomes c a b d e.
            std::rotate(mapLogical.begin(), mapLogical.begin() + i, mapLogical.begin() + i + 1);
            std::rotate(mapPhysical.begin(), mapPhysical.begin() + i, mapPhysical.begin() + i + 1);
            return block;
        }
    }
    OPEN_INODE* record = InodeRecord();
    if (record == nullptr) return 0;
    uint16_t block = LookUpBlock(*record, n);
    if (block == 0) return 0;
    // Shifts each entry back by one, so a b c d e becomes e a b c d; the new pair then overwrites
    // e, the least recently used.
    std::rotate(mapLogical.rbegin(), mapLogical.rbegin() + 1, mapLogical.rend());
    std::rotate(mapPhysical.rbegin(), mapPhysical.rbegin() + 1, mapPhysical.rend());
    mapLogical[0] = n;
    mapPhysical[0] = block;
    return block;
}

// The one loop behind both reads and writes, working block by block through the cache. The
// direction follows from which pointer is set, so exactly one of them has to be non-null.
int STORAGE_STREAM::Transfer(uint8_t* readInto, const uint8_t* writeFrom, uint16_t count) {
    const bool writing = writeFrom != nullptr;
    if (streamError != 0) return -1;
    if (writing && !(streamFlags & STORAGE_WRITE)) return -1;
    OPEN_INODE* record = InodeRecord();
    if (record == nullptr) return -1;
    if (count == 0) return 0;
    if (position < 0) return -1;
    int32_t c = count;
    // Limits a read to the bytes left: size 100, position 90 and count 30 give 10. A position past
    // the end gives a negative difference, which becomes 0, and the read returns 0.
    if (!writing) c = std::clamp(record->inode.size - position, int32_t{0}, c);
    uint32_t offset = static_cast<uint32_t>(position) % kBlockSize;
    uint32_t n = static_cast<uint32_t>(position) / kBlockSize;
    int32_t done = 0;
    // The first piece ends at the block boundary. At position kBlockSize + 10 it starts at offset
    // 10 of logical block 1 and takes at most kBlockSize - 10 bytes; later pieces start at offset
    // 0.
    int32_t chunk = std::min(static_cast<int32_t>(kBlockSize - offset), c);
    while (done < c) {
        // A position past the last block an object can have maps to no block.
        uint16_t block = n < kObjectBlockLimit ? MapBlock(static_cast<uint16_t>(n)) : 0;
        uint8_t* bytes = storage->GetBlock(block);
        // Position and size are updated only after the loop, so a failure part way leaves both as
        // they were.
        if (bytes == nullptr) return -1;
        if (writing)
            std::memcpy(bytes + offset, writeFrom + done, static_cast<size_t>(chunk));
        else
            std::memcpy(readInto + done, bytes + offset, static_cast<size_t>(chunk));
        storage->ReleaseBlock(bytes, writing);
        ++n;
        offset = 0;
        done += chunk;
        chunk = std::min(c - done, static_cast<int32_t>(kBlockSize));
    }
    position += done;
    if (writing) {
        // Fetched again by slot number, so no pointer from before the block allocations is relied
        // on.
        record = &storage->openInodes[inodeSlot];
        // Overwriting inside the object must not shrink it. With size 100, 20 bytes written at 50
        // leave 100, while 20 bytes written at 90 give 110.
        record->inode.size = std::max(record->inode.size, position);
        record->modified = 1;
        // The header's time is not set for each write; Save stamps it once when this flag is set.
        storage->timePending = 1;
    }
    return done;
}

int STORAGE_STREAM::ReadWrite(void* buffer, uint16_t count, int mode) {
    auto* bytes = static_cast<uint8_t*>(buffer);
    return mode == 1 ? Transfer(nullptr, bytes, count) : Transfer(bytes, nullptr, count);
}

int STORAGE_STREAM::Write(const void* buffer, uint16_t count) {
    return Transfer(nullptr, static_cast<const uint8_t*>(buffer), count);
}

int32_t STORAGE_STREAM::Remaining() {
    // Tested before InodeRecord, which would otherwise put an error into a stream that is merely
    // unbound.
    if (streamError != 0 || storage == nullptr) return 0;
    OPEN_INODE* record = InodeRecord();
    if (record == nullptr || position < 0) return 0;
    return std::max(record->inode.size - position, int32_t{0});
}

int STORAGE_STREAM::ReadString(std::string& text, uint16_t maximum) {
    text.clear();
    if (streamError != 0) return -1;
    uint8_t word[2];
    int got = Read(word, 2);
    if (got != 2) return got;
    uint16_t length = little_endian::Load16(word);
    if (length > maximum) {
        // Steps back over the length word so that the caller can try again with a larger limit.
        position -= 2;
        return -1;
    }
    if (length == 0) return 2;
    // Room only for the characters the object holds: a damaged length allocates nothing more.
    auto present = static_cast<uint16_t>(std::min<int32_t>(length, Remaining()));
    text.resize(present);
    got = Read(text.data(), present);
    text.resize(static_cast<size_t>(std::max(got, 0)));
    // A stored length of 5 read in full returns 7. A stored length of 500 with 20 bytes left
    // returns 20 and leaves those 20 characters in the text.
    return got < length ? got : length + 2;
}

int STORAGE_STREAM::ReadString(char* buffer, uint16_t maximum) {
    std::string text;
    int result = ReadString(text, maximum);
    std::memcpy(buffer, text.data(), text.size());
    // Written on failure too, so the buffer then holds an empty string or the part that was read.
    // The text is never longer than `maximum`, which is why maximum + 1 bytes are enough.
    buffer[text.size()] = '\0';
    return result;
}

int STORAGE_STREAM::ReadNewString(std::string& text) { return ReadString(text, UINT16_MAX); }

int STORAGE_STREAM::WriteString(std::string_view text) {
    if (streamError != 0) return -1;
    // The length is stored in 16 bits, so a longer text is refused before anything is written.
    if (text.size() > UINT16_MAX) return -1;
    auto length = static_cast<uint16_t>(text.size());
    uint8_t word[2];
    little_endian::Store16(word, length);
    int put = Write(word, 2);
    if (put != 2) return put;
    // Returns before the data pointer is used: an empty view may carry a null one, and Transfer
    // would take that for a read.
    if (length == 0) return 2;
    put = Write(text.data(), length);
    return put < length ? put : length + 2;
}

void STORAGE_STREAM::Touch() {
    if (streamError != 0 || storage == nullptr) return;
    OPEN_INODE* record = InodeRecord();
    if (record == nullptr) return;
    int32_t now = storage->files.Now();
    record->inode.modifyTime = now;
    storage->header->modifyTime = now;
    storage->timePending = 0;
    // With both flags cleared, neither CloseStream nor Save replaces this time with a later one,
    // unless another write sets them again.
    record->modified = 0;
}

const STORAGE_STATS* STORAGE_STREAM::StreamStats() {
    static STORAGE_STATS stats;
    OPEN_INODE* record = InodeRecord();
    if (record == nullptr) return nullptr;
    // The values are in the field order of STORAGE_STATS, so changing that order means changing
    // this list. The next call overwrites the record for all streams.
    stats =
        STORAGE_STATS{record->inode.size,      record->inode.createTime, record->inode.modifyTime,
                      record->inode.linkCount, record->reserved1,        record->reserved2,
                      record->inodeNumber};
    return &stats;
}

// Scans from the start of the directory and moves the stream's position, so a caller that needs
// the old position has to save it.
int STORAGE_STREAM::FindEntry(std::string_view name) {
    position = 0;
    OPEN_INODE* record = InodeRecord();
    if (record == nullptr) return 0;
    DIRECTORY_ENTRY entry;
    while (position < storage->openInodes[inodeSlot].inode.size) {
        int32_t start = position;
        if (ReadEntry(entry) <= 0) return 0;
        if (entry.name == name) {
            // Back to the start of the entry, so the caller can read it again or overwrite it in
            // place.
            position = start;
            return 1;
        }
    }
    return 0;
}

// An entry is an inode number, three 16-bit words and a counted name. With the short number form
// and the name ABC the result is 2 + 6 + 5 = 13; the long form adds 4.
int STORAGE_STREAM::ReadEntry(DIRECTORY_ENTRY& entry) {
    if (streamError != 0) return -1;
    uint8_t word[4];
    int got = Read(word, 2);
    // Only an end exactly between two entries counts as the end of the directory; a single
    // leftover byte is a failure.
    if (got == 0) return 0;
    if (got != 2) return -1;
    int total = 2;
    uint16_t first = little_endian::Load16(word);
    if (first == kLongInodeMarker) {
        if (Read(word, 4) != 4) return -1;
        entry.inodeNumber = little_endian::Load32(word);
        total += 4;
    } else {
        entry.inodeNumber = first;
    }
    uint16_t fields[3];
    for (uint16_t& field : fields) {
        if (Read(word, 2) != 2) return -1;
        field = little_endian::Load16(word);
    }
    entry.classID = static_cast<int16_t>(fields[0]);
    entry.reserved1 = fields[1];
    entry.reserved2 = fields[2];
    total += 6;
    int name = ReadString(entry.name, kMaxEntryName);
    // ReadString returns just the character count when the data end early. If 4 of 10 characters
    // are present it gives 4, which is not 4 + 2, so the cut entry is refused.
    if (name < 2 || static_cast<size_t>(name) != entry.name.size() + 2) return -1;
    return total + name;
}

int STORAGE_STREAM::WriteEntry(const DIRECTORY_ENTRY& entry) {
    if (streamError != 0) return -1;
    if (entry.name.size() > kMaxEntryName) return -1;
    uint8_t bytes[14];
    uint8_t* p = bytes;
    // Numbers from the marker value upwards take the long form, so a short number can never be
    // read back as the marker. The head is 8 bytes in the short form and 12 in the long one.
    if (entry.inodeNumber < kLongInodeMarker) {
        little_endian::Store16(p, static_cast<uint16_t>(entry.inodeNumber));
        p += 2;
    } else {
        little_endian::Store16(p, kLongInodeMarker);
        little_endian::Store32(p + 2, entry.inodeNumber);
        p += 6;
    }
    little_endian::Store16(p, static_cast<uint16_t>(entry.classID));
    little_endian::Store16(p + 2, entry.reserved1);
    little_endian::Store16(p + 4, entry.reserved2);
    p += 6;
    auto head = static_cast<uint16_t>(p - bytes);
    if (Write(bytes, head) != head) return -1;
    int name = WriteString(entry.name);
    if (name != static_cast<int>(entry.name.size()) + 2) return -1;
    return head + name;
}

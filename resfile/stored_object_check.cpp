#include "resfile/stored_object_check.h"

#include <algorithm>

#include "base/code_page_437.h"
#include "base/utf8.h"
#include "resfile/memory_file_system.h"
#include "resfile/ui_storage.h"

using namespace storage_format;

namespace {

std::string ErrorNumber(int error) {
    return error != 0 ? " (error " + std::to_string(error) + ")" : std::string();
}

// Reads `bytes.size()` bytes from the start of `stream`; the count read.
size_t ReadAll(STORAGE_STREAM& stream, std::vector<uint8_t>& bytes) {
    stream.position = 0;
    size_t done = 0;
    while (done < bytes.size()) {
        const auto piece = static_cast<uint16_t>(std::min<size_t>(bytes.size() - done, 32768));
        if (stream.Read(bytes.data() + done, piece) != piece) break;
        done += piece;
    }
    return done;
}

}  // namespace

std::string ShownName(std::string_view name) {
    std::string shown;
    for (const char c : name) {
        shown += base::encode_utf8(base::code_page_437_character(static_cast<uint8_t>(c)));
    }
    return shown;
}

std::string ObjectEntryFault(UI_STORAGE& storage, uint32_t directoryInode,
                             const DIRECTORY_ENTRY& entry, STORAGE_INODE& inode) {
    const std::string named = "inode " + std::to_string(entry.inodeNumber);
    if (entry.inodeNumber == directoryInode) return named + " is a directory: its own";
    if (entry.inodeNumber == 0) return named + " is a directory: the root";
    storage.storageError = 0;
    if (storage.AccessInode(entry.inodeNumber, inode, 0) != 0) {
        const int error = storage.storageError;
        storage.storageError = 0;
        return named + " cannot be read" + ErrorNumber(error);
    }
    if (inode.linkCount == 0) return named + " is a free inode";
    if (inode.linkCount & kDirectoryBit) return named + " is a directory";
    if (inode.size < 0 || inode.size > kMaxObjectBytes)
        return named + " has the impossible size " + std::to_string(inode.size);
    return {};
}

std::string OpenObjectFault(UI_STORAGE& storage, uint32_t directoryInode,
                            const DIRECTORY_ENTRY& entry, STORAGE_STREAM& stream,
                            std::vector<uint8_t>& bytes) {
    STORAGE_INODE inode;
    if (std::string fault = ObjectEntryFault(storage, directoryInode, entry, inode); !fault.empty())
        return fault;
    stream.streamFlags = STORAGE_READ;
    stream.RegisterInode(storage, entry, inode, 0);
    if (stream.streamError != 0) return "cannot be opened" + ErrorNumber(stream.streamError);
    bytes.assign(static_cast<size_t>(stream.InodeRecord()->inode.size), 0);
    const size_t read = ReadAll(stream, bytes);
    if (read != bytes.size()) {
        const int error = storage.storageError;
        storage.storageError = 0;
        return "byte " + std::to_string(read) + " cannot be read" + ErrorNumber(error);
    }
    return {};
}

std::string ReadsWholeFault(const std::vector<uint8_t>& stored,
                            const std::function<int(STORAGE_STREAM&)>& write) {
    MemoryFileSystem files;
    UI_STORAGE scratch("SCRATCH.DAT", STORAGE_CREATE | STORAGE_WRITE, files);
    STORAGE_STREAM stream(scratch, "RECORD", 0, STORAGE_CREATE);
    std::vector<uint8_t> again;
    if (write(stream) == 0 && stream.streamError == 0) {
        again.resize(static_cast<size_t>(stream.InodeRecord()->inode.size));
        again.resize(ReadAll(stream, again));
    }
    if (again == stored) return {};
    size_t at = 0;
    while (at < again.size() && at < stored.size() && again[at] == stored[at]) ++at;
    return "the record does not read whole: it reads differently from byte " + std::to_string(at) +
           " of " + std::to_string(stored.size()) +
           " (a text over its maximum, or bytes after its end)";
}

std::string StoredWindowFault(UI_STORAGE& storage, uint32_t directoryInode,
                              const DIRECTORY_ENTRY& entry, StoredWindow& window) {
    if (entry.classID != kWindowClass)
        return "an object of class " + std::to_string(entry.classID) + ", not a window";
    STORAGE_STREAM stream;
    std::vector<uint8_t> stored;
    if (std::string fault = OpenObjectFault(storage, directoryInode, entry, stream, stored);
        !fault.empty())
        return fault;
    stream.position = 0;
    if (ReadStoredWindow(stream, window) != 0) {
        const int error = stream.streamError != 0 ? stream.streamError : storage.storageError;
        storage.storageError = 0;
        return "the window record cannot be read (it stops at byte " +
               std::to_string(stream.position) + " of " + std::to_string(stored.size()) + ")" +
               ErrorNumber(error);
    }
    const std::string& name = std::get<WindowRecord>(window.window.record).base.stringID;
    if (name != entry.name) {
        return "the window inside is named \"" + ShownName(name) +
               "\", and a window is stored under its own name";
    }
    return ReadsWholeFault(stored, [&](STORAGE_STREAM& s) { return WriteStoredWindow(s, window); });
}

std::string StoredWindowFault(UI_STORAGE& storage, std::string_view name) {
    STORAGE_STREAM* directory = storage.currentDirectory.get();
    const OPEN_INODE* record = directory != nullptr ? directory->InodeRecord() : nullptr;
    if (record == nullptr) return {};
    const uint32_t directoryInode = record->inodeNumber;
    if (directory->FindEntry(name) != 1) return {};
    DIRECTORY_ENTRY entry;
    if (directory->ReadEntry(entry) <= 0) return "the entry cannot be read";
    StoredWindow window;
    return StoredWindowFault(storage, directoryInode, entry, window);
}

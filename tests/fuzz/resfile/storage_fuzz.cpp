// Opens an arbitrary file as a storage and walks, opens and reads every entry and every window
// and image record; then does a few writes on a writable open of the same bytes. Nothing may
// crash, read or write outside a buffer, or hang.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "resfile/memory_file_system.h"
#include "resfile/records/image_record.h"
#include "resfile/records/stored_object.h"
#include "resfile/ui_storage.h"

namespace {

constexpr int kMaxEntries = 200;  // keeps one input's walk short
// Names are looked up by reading a directory from its start, so a directory of megabytes (blocks
// named again and again) costs seconds per lookup: sound, but too slow to fuzz.
constexpr int32_t kMaxDirectoryBytes = 64 * 1024;

bool SmallCurrentDirectory(UI_STORAGE& storage) {
    OPEN_INODE* record = storage.currentDirectory->InodeRecord();
    return record != nullptr && record->inode.size <= kMaxDirectoryBytes;
}

void ReadObject(UI_STORAGE& storage, const std::string& path, const DIRECTORY_ENTRY& entry) {
    STORAGE_STREAM stream(storage, path, entry.classID, STORAGE_READ);
    if (stream.streamError != 0) return;
    if (entry.classID == 1007) {
        StoredWindow window;
        ReadStoredWindow(stream, window);
    } else if (entry.classID == 21 || entry.classID == 22) {
        ImageRecord image;
        ReadRecord(stream, image);
    } else {
        StoredObject object;
        ReadStoredObject(stream, object);
    }
    stream.position = 0;
    uint8_t buffer[700];
    for (int pieces = 0; pieces < 100 && stream.Read(buffer, sizeof buffer) > 0; ++pieces) {
    }
}

// Walks the directory at `path` and everything under it, each inode once.
void Walk(UI_STORAGE& storage, const std::string& path, std::set<uint32_t>& seen, int& budget) {
    if (storage.ChangeDirectory(path) != 0) {
        storage.storageError = 0;
        return;
    }
    if (!SmallCurrentDirectory(storage)) return;
    std::vector<DIRECTORY_ENTRY> entries;
    STORAGE_STREAM& directory = *storage.currentDirectory;
    directory.position = 0;
    DIRECTORY_ENTRY entry;
    while (budget-- > 0 && directory.ReadEntry(entry) > 0) entries.push_back(entry);
    for (const DIRECTORY_ENTRY& e : entries) {
        if (e.name == "." || e.name == ".." || e.name.empty() || budget-- <= 0) continue;
        if (!seen.insert(e.inodeNumber).second) continue;
        std::string child = (path == "~" ? "~" : path + "~") + e.name;
        ReadObject(storage, child, e);
        storage.storageError = 0;
        Walk(storage, child, seen, budget);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryFileSystem files;
    files.File("FUZZ.DAT").assign(data, data + size);
    {
        UI_STORAGE storage("fuzz.dat", STORAGE_READ, files);
        if (storage.storageError == 0 && SmallCurrentDirectory(storage)) {
            std::set<uint32_t> seen{0};
            int budget = kMaxEntries;
            Walk(storage, "~", seen, budget);
            storage.FindFirstMatch("*");
            while (storage.FindNextMatch() != nullptr) {
            }
        }
    }
    {
        UI_STORAGE storage("fuzz.dat", STORAGE_WRITE, files);
        if (storage.storageError == 0 && SmallCurrentDirectory(storage)) {
            storage.MakeDirectory("~UI_ICON");
            {
                STORAGE_STREAM stream(storage, "~UI_ICON~NEW", 22, STORAGE_CREATE);
                uint8_t pixels[600] = {};
                stream.Write(pixels, sizeof pixels);
            }
            storage.RemoveObject("~UIW_WINDOW~X");
            storage.storageError = 0;
            storage.Flush();
        }
    }
    return 0;
}

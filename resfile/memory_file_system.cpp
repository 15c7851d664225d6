/*
 * Keeps a whole file system in two maps, one from normalised names to byte vectors, one from
 * handle numbers to open positions. Open stores the file's key in a handle; later calls find the
 * handle first, then the bytes by that key. Transfers, syncs and renames also pass a countdown
 * that can make one chosen call return EIO.
 */
#include "resfile/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/ascii_case.h"

// Folds separators and letter case into one spelling, so "dir/a.dat" and "DIR\A.DAT" reach the
// same bytes although the map compares exactly.
std::string MemoryFileSystem::Key(const std::string& path) {
    std::string key = path;
    for (char& c : key) {
        if (c == '/') c = '\\';
        c = base::ascii_upper(c);
    }
    return key;
}

std::vector<uint8_t>& MemoryFileSystem::File(const std::string& path) { return files_[Key(path)]; }

bool MemoryFileSystem::Exists(const std::string& path) const {
    return files_.count(Key(path)) != 0;
}

std::vector<std::string> MemoryFileSystem::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : files_) names.push_back(name);
    return names;
}

int MemoryFileSystem::Open(const std::string& path, FileMode mode, int& handle) {
    std::string key = Key(path);
    bool exists = files_.count(key) != 0;
    if (mode == FileMode::kReadOnly && !exists) return ENOENT;
    if (mode == FileMode::kCreateNew && exists) return EEXIST;
    // Indexing the map creates a missing entry, so this covers new and old files alike; the next
    // line makes its empty file the same way.
    if (mode == FileMode::kCreateTruncate) files_[key].clear();
    if (mode == FileMode::kCreateNew) files_[key];
    handle = nextHandle_++;
    handles_[handle] = Handle{key, 0, mode != FileMode::kReadOnly};
    return 0;
}

int MemoryFileSystem::Close(int handle) { return handles_.erase(handle) == 1 ? 0 : EBADF; }

int MemoryFileSystem::Seek(int handle, int64_t offset, int64_t& position) {
    auto it = handles_.find(handle);
    if (it == handles_.end()) return EBADF;
    if (offset < 0) return EINVAL;
    it->second.position = static_cast<size_t>(offset);
    position = offset;
    return 0;
}

int MemoryFileSystem::SeekEnd(int handle, int64_t& length) {
    auto it = handles_.find(handle);
    if (it == handles_.end()) return EBADF;
    it->second.position = files_[it->second.name].size();
    length = static_cast<int64_t>(it->second.position);
    return 0;
}

int MemoryFileSystem::Read(int handle, void* buffer, size_t count, size_t& moved) {
    moved = 0;
    auto it = handles_.find(handle);
    if (it == handles_.end()) return EBADF;
    ++reads;
    // With readsUntilFault at 2, two reads pass, the third gets EIO and the counter rests at -1,
    // so later reads pass again. A failed read leaves the position alone.
    if (readsUntilFault >= 0 && readsUntilFault-- == 0) return EIO;
    const std::vector<uint8_t>& bytes = files_[it->second.name];
    size_t at = it->second.position;
    if (at < bytes.size()) moved = std::min(count, bytes.size() - at);
    if (moved > 0) std::memcpy(buffer, bytes.data() + at, moved);
    it->second.position += moved;
    return 0;
}

int MemoryFileSystem::Write(int handle, const void* buffer, size_t count, size_t& moved) {
    moved = 0;
    auto it = handles_.find(handle);
    if (it == handles_.end() || !it->second.writable) return EBADF;
    ++writes;
    if (writesUntilFault >= 0 && writesUntilFault-- == 0) return EIO;
    std::vector<uint8_t>& bytes = files_[it->second.name];
    size_t at = it->second.position;
    // A write past the end fills the gap with zeros: 2 bytes at position 5 of a 3-byte file give 7
    // bytes, bytes 3 and 4 being zero.
    if (bytes.size() < at + count) bytes.resize(at + count, 0);
    if (count > 0) std::memcpy(bytes.data() + at, buffer, count);
    it->second.position += count;
    moved = count;
    return 0;
}

int MemoryFileSystem::Remove(const std::string& path) {
    return files_.erase(Key(path)) == 1 ? 0 : ENOENT;
}

int MemoryFileSystem::Sync(int handle) {
    if (handles_.find(handle) == handles_.end()) return EBADF;
    ++syncs;
    if (syncsUntilFault >= 0 && syncsUntilFault-- == 0) return EIO;
    return 0;
}

int MemoryFileSystem::SyncDirectory(const std::string&) {
    ++directorySyncs;
    // The countdown is shared with Sync: at 1, a file sync passes and the directory sync after it
    // fails.
    if (syncsUntilFault >= 0 && syncsUntilFault-- == 0) return EIO;
    return 0;
}

int MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
    auto it = files_.find(Key(from));
    if (it == files_.end()) return ENOENT;
    if (renamesUntilFault >= 0 && renamesUntilFault-- == 0) return EIO;
    // The old entry is erased before the new one is set, so renaming a file to its own name keeps
    // its contents.
    std::vector<uint8_t> bytes = std::move(it->second);
    files_.erase(it);
    files_[Key(to)] = std::move(bytes);
    return 0;
}

int MemoryFileSystem::Status(const std::string& path) { return Exists(path) ? 0 : ENOENT; }

std::string MemoryFileSystem::TemporaryName(const std::string& directory) {
    for (;;) {
        // The counter rises on each try, so a second call gives another name even when the first
        // was never created.
        std::string name = "WORK" + std::to_string(++nextTemporary_) + ".TMP";
        std::string path = directory.empty() ? name : directory + "\\" + name;
        if (!Exists(path)) return name;
    }
}

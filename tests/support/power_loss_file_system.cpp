/*
 * Offers numbered file handles on a simulated disk and returns errno values as results instead of
 * setting errno. Paths are turned into disk names first, so lookups ignore case and the kind of
 * slash. A handle holds a file id, a position and whether it may write; there is no buffer, so a
 * Write goes to the disk at once, yet counts as durable only after Sync, and a new or changed name
 * only after SyncDirectory.
 */
#include "tests/support/power_loss_file_system.h"

#include <cerrno>

#include "base/ascii_case.h"

namespace support {

std::string PowerLossFileSystem::DiskName(const std::string& path) {
    std::string name = path;
    // For example, "dir\work.tmp" and "DIR/Work.Tmp" both become "DIR/WORK.TMP".
    for (char& c : name) c = c == '\\' ? '/' : base::ascii_upper(c);
    return name;
}

// The pointer stays valid until this handle is closed, as adding other handles does not move map
// entries.
PowerLossFileSystem::Handle* PowerLossFileSystem::Find(int handle) {
    const auto it = handles_.find(handle);
    return it == handles_.end() ? nullptr : &it->second;
}

int PowerLossFileSystem::Open(const std::string& path, FileMode mode, int& handle) {
    if (disk_.power_off()) return EIO;
    const std::string name = DiskName(path);
    PowerLossDisk::FileId file = disk_.find(name);
    // A missing file is an error only for kReadOnly; the other modes create it. kCreateNew in turn
    // refuses a file that exists, and kCreateTruncate empties it.
    if (mode == FileMode::kReadOnly && file == PowerLossDisk::kNoFile) return ENOENT;
    if (mode == FileMode::kCreateNew && file != PowerLossDisk::kNoFile) return EEXIST;
    if (file == PowerLossDisk::kNoFile) {
        file = disk_.create(name);
        if (file == PowerLossDisk::kNoFile) return EIO;
    } else if (mode == FileMode::kCreateTruncate && disk_.truncate(file, 0) != 0) {
        return EIO;
    }
    // Numbers count up and are not given out again after Close, so a stale handle gets EBADF
    // instead of reaching another file. On failure the caller's variable is left untouched.
    handle = nextHandle_++;
    handles_[handle] = Handle{file, 0, mode != FileMode::kReadOnly};
    return 0;
}

int PowerLossFileSystem::Close(int handle) { return handles_.erase(handle) == 1 ? 0 : EBADF; }

int PowerLossFileSystem::Seek(int handle, int64_t offset, int64_t& position) {
    Handle* h = Find(handle);
    if (h == nullptr) return EBADF;
    if (offset < 0) return EINVAL;
    h->position = offset;
    position = offset;
    return 0;
}

int PowerLossFileSystem::SeekEnd(int handle, int64_t& length) {
    Handle* h = Find(handle);
    if (h == nullptr) return EBADF;
    const long size = disk_.size(h->file);
    if (size < 0) return EIO;
    h->position = size;
    length = size;
    return 0;
}

int PowerLossFileSystem::Read(int handle, void* buffer, size_t count, size_t& moved) {
    // Cleared before the checks, so a failed call reports no bytes moved.
    moved = 0;
    Handle* h = Find(handle);
    if (h == nullptr) return EBADF;
    const long read = disk_.read(h->file, static_cast<size_t>(h->position), buffer, count);
    if (read < 0) return EIO;
    moved = static_cast<size_t>(read);
    h->position += read;
    return 0;
}

int PowerLossFileSystem::Write(int handle, const void* buffer, size_t count, size_t& moved) {
    moved = 0;
    Handle* h = Find(handle);
    // A read-only handle is answered like an unknown one, with EBADF.
    if (h == nullptr || !h->writable) return EBADF;
    const long written = disk_.write(h->file, static_cast<size_t>(h->position), buffer, count);
    if (written < 0) return EIO;
    moved = static_cast<size_t>(written);
    h->position += written;
    return 0;
}

int PowerLossFileSystem::Remove(const std::string& path) {
    const std::string name = DiskName(path);
    if (disk_.find(name) == PowerLossDisk::kNoFile) return ENOENT;
    return disk_.remove(name) == 0 ? 0 : EIO;
}

int PowerLossFileSystem::Rename(const std::string& from, const std::string& to) {
    const std::string name = DiskName(from);
    if (disk_.find(name) == PowerLossDisk::kNoFile) return ENOENT;
    return disk_.rename(name, DiskName(to)) == 0 ? 0 : EIO;
}

int PowerLossFileSystem::Status(const std::string& path) {
    if (disk_.power_off()) return EIO;
    return disk_.find(DiskName(path)) == PowerLossDisk::kNoFile ? ENOENT : 0;
}

std::string PowerLossFileSystem::TemporaryName(const std::string& directory) {
    for (;;) {
        // The counter is raised before use, so the first name tried is WORK1.TMP. It keeps rising
        // between calls, so two calls give different names even if no file was made in between.
        std::string name = "WORK" + std::to_string(++nextTemporary_) + ".TMP";
        const std::string path = directory.empty() ? name : directory + "\\" + name;
        // The directory serves only for the lookup; the bare name is returned and no file is
        // created.
        if (disk_.find(DiskName(path)) == PowerLossDisk::kNoFile) return name;
    }
}

int PowerLossFileSystem::Sync(int handle) {
    Handle* h = Find(handle);
    if (h == nullptr) return EBADF;
    return disk_.sync(h->file) == 0 ? 0 : EIO;
}

int PowerLossFileSystem::SyncDirectory(const std::string& path) {
    return disk_.sync_directory(DiskName(path)) == 0 ? 0 : EIO;
}

}  // namespace support

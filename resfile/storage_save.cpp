// Flushing a storage's changes into its working copy, and saving the working copy over the
// storage file with numbered backups.
#include <cerrno>
#include <vector>

#include "resfile/ui_storage.h"

using namespace storage_format;

int UI_STORAGE::WriteHeader() {
    HeaderBytes bytes{};
    EncodeHeader(*header, bytes);
    return WriteAt(fileHandle, 0, bytes.data(), bytes.size());
}

// Writes the dirty cache blocks, then the header, then each inode record in use, and stops at the
// first failure. While storageError is set it only returns -1, so after a failed write nothing
// more goes out from here until that error is cleared.
int UI_STORAGE::Flush() {
    if (storageError != 0 || !header) return -1;
    for (CACHE_SLOT& slot : cacheSlots) {
        if (!slot.dirty) continue;
        if (int error = WriteAt(fileHandle, uint32_t{slot.blockNumber} * kBlockSize,
                                &cacheMemory[size_t{slot.bufferIndex} * kBlockSize], kBlockSize)) {
            storageError = static_cast<int16_t>(error);
            return -1;
        }
        // Cleared only once the write has succeeded, so a block that failed stays marked as
        // changed.
        slot.dirty = 0;
    }
    if (int error = WriteHeader()) {
        storageError = static_cast<int16_t>(error);
        return -1;
    }
    for (OPEN_INODE& record : openInodes) {
        if (record.useCount <= 0) continue;
        if (AccessInode(record.inodeNumber, record.inode, 1) != 0) return -1;
    }
    return 0;
}

int UI_STORAGE::Save(int backups) {
    if (!MayChange()) return -1;
    if (timePending) header->modifyTime = files.Now();
    if (Flush() != 0) return -1;

    // The working copy is copied whole under a fresh name beside the storage file and synced,
    // and only then renamed over it: a failure or a power loss at any point leaves the old
    // storage file or the new one, never a mix of the two.
    const std::string target = MakePath(directoryName, fileName);
    const std::string fresh = MakePath(directoryName, files.TemporaryName(directoryName));
    int out = -1;
    if (files.Open(fresh, FileMode::kCreateNew, out) != 0) return -1;
    int error = CopyFile(fileHandle, out);
    if (error == 0) error = files.Sync(out);
    if (files.Close(out) != 0 && error == 0) error = EIO;
    auto backup = [this](int k) {
        std::string extension = ".BK";
        extension += static_cast<char>('0' + k);
        return MakePath(directoryName, fileName, extension.c_str());
    };
    const bool rotate = error == 0 && backupPending && backups > 0;
    if (rotate) {
        files.Remove(backup(backups));
        for (int k = backups - 1; k >= 1; --k) files.Rename(backup(k), backup(k + 1));
        files.Rename(target, backup(1));
    }
    if (error == 0) {
        error = files.Rename(fresh, target);
        // The storage file went to backup 1 and no new one took its place: it comes back.
        if (error != 0 && rotate && files.Status(target) != 0) files.Rename(backup(1), target);
    }
    if (error != 0) {
        files.Remove(fresh);
        return -1;
    }
    backupPending = 0;
    // Renamed, but not yet certain to survive a power loss until the directory is synced.
    return files.SyncDirectory(target) == 0 ? 0 : -1;
}

int UI_STORAGE::SaveAs(std::string_view name, int backups) {
    if (!MayChange()) return -1;
    if (timePending) header->modifyTime = files.Now();
    // Flushed before the names change, so a failure here leaves the storage under its old name.
    if (Flush() != 0) return -1;
    StorageNameParts parts = SplitName(name);
    directoryName = parts.directory;
    fileName = parts.file;
    backupPending = 1;
    return Save(backups);
}

int UI_STORAGE::Version() const {
    // Major 3 with minor 1 gives 301; without a header the result is 0.
    return header ? header->majorVersion * 100 + header->minorVersion : 0;
}

const STORAGE_STATS* UI_STORAGE::StorageStats() {
    static STORAGE_STATS stats;
    int64_t length = 0;
    if (fileHandle != -1) files.SeekEnd(fileHandle, length);
    // Reset on each call, so a closed storage reports zero size and times instead of the values of
    // the previous call.
    stats = STORAGE_STATS{};
    stats.size = static_cast<int32_t>(length);
    if (header) {
        stats.createTime = header->createTime;
        stats.modifyTime = header->modifyTime;
        stats.reserved1 = header->openCounter;
    }
    stats.linkCount = 1;
    return &stats;
}

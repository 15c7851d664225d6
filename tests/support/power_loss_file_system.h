// The resource files' host seam on a PowerLossDisk: what a storage saves survives a power cut
// only as far as it was synced. Names are the storage's DOS-style paths, matched without
// regard to case ("DIR\NAME.DAT" is the disk's "DIR/NAME.DAT" in upper case).
//
// Sync(handle) makes a file's bytes survive, SyncDirectory(path) the names of the directory
// that holds `path`. The disk outlives the file system: after a cut, restart the disk and make
// a new file system on it (handles do not survive).
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "resfile/file_system.h"
#include "tests/support/power_loss_disk.h"

namespace support {

class PowerLossFileSystem : public FileSystem {
public:
    explicit PowerLossFileSystem(PowerLossDisk& disk) : disk_(disk) {}

    int Open(const std::string& path, FileMode mode, int& handle) override;
    int Close(int handle) override;
    int Seek(int handle, int64_t offset, int64_t& position) override;
    int SeekEnd(int handle, int64_t& length) override;
    int Read(int handle, void* buffer, size_t count, size_t& moved) override;
    int Write(int handle, const void* buffer, size_t count, size_t& moved) override;
    int Remove(const std::string& path) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Status(const std::string& path) override;
    std::string TemporaryName(const std::string& directory) override;
    int32_t Now() override { return now; }

    // The syncs of the seam; 0 or an errno value like the rest.
    int Sync(int handle) override;
    int SyncDirectory(const std::string& path) override;

    // The disk's name of a storage path.
    static std::string DiskName(const std::string& path);

    int32_t now = 1000000000;

private:
    struct Handle {
        PowerLossDisk::FileId file = PowerLossDisk::kNoFile;
        int64_t position = 0;
        bool writable = false;
    };
    Handle* Find(int handle);

    PowerLossDisk& disk_;
    std::map<int, Handle> handles_;
    int nextHandle_ = 3;
    unsigned nextTemporary_ = 0;
};

}  // namespace support

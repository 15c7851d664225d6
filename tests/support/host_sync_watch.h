// A power cut on the host's own files, for code that calls the host directly (the store's host
// layer, the launch file): while a HostSyncWatch lives, the test program's fsync and fdatasync
// calls are watched (the test binary defines them, handing each on to the C library), and every
// sync of a file takes a copy of its bytes, every sync of a directory a copy of its names. What
// a directory would hold after a power cut is then the names it had at its last sync (at the
// start of the watch, if none), each with the bytes its file had at its last sync (none, if it
// was never synced): the same promise the power-loss disk keeps, on real files.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace support {

class HostSyncWatch {
public:
    // Watches `directory`, whose files and names count as synced as they are now.
    explicit HostSyncWatch(const std::filesystem::path& directory);
    ~HostSyncWatch();
    HostSyncWatch(const HostSyncWatch&) = delete;
    HostSyncWatch& operator=(const HostSyncWatch&) = delete;

    // The bytes `name` of the directory would hold after a power cut now; nullopt: no file.
    std::optional<std::string> after_power_cut(const std::string& name) const;

    // Called by the watched fsync and fdatasync before they hand the call on.
    void synced(int fd);

private:
    void take_names();

    std::filesystem::path directory_;
    dev_t device_ = 0;
    ino_t directory_inode_ = 0;
    std::map<std::string, ino_t> names_;     // at the directory's last sync
    std::map<ino_t, std::string> contents_;  // each file's bytes at its last sync
};

}  // namespace support

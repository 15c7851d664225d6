/*
 * Keeps, for one directory, two maps that together say what a power cut would leave: names to
 * inodes as of the directory's last sync, and inodes to bytes as of each file's last sync. The
 * fsync and fdatasync defined at the end pass the descriptor to the live watch through one global
 * pointer, and the watch updates the matching map. Going through the inode lets bytes synced under
 * one name be found under another after a rename.
 */
#include "tests/support/host_sync_watch.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace support {

namespace {

HostSyncWatch* watch = nullptr;

std::string bytes_of(int fd) {
    std::string bytes;
    char block[4096];
    for (off_t at = 0;;) {
        // pread leaves the descriptor's own offset where the caller had it.
        const ssize_t got = ::pread(fd, block, sizeof block, at);
        if (got <= 0) break;
        bytes.append(block, static_cast<std::size_t>(got));
        at += got;
    }
    return bytes;
}

template <typename Call>
Call next_definition(const char* name) {
    // RTLD_NEXT skips this program's own definition, which would otherwise call itself without
    // end.
    return reinterpret_cast<Call>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

HostSyncWatch::HostSyncWatch(const std::filesystem::path& directory) : directory_(directory) {
    struct stat info {};
    ::stat(directory.c_str(), &info);
    device_ = info.st_dev;
    directory_inode_ = info.st_ino;
    take_names();
    for (const auto& [name, inode] : names_) {
        std::ifstream in(directory_ / name, std::ios::binary);
        contents_[inode] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Set last, so that syncs reach the watch once its starting state is complete.
    watch = this;
}

HostSyncWatch::~HostSyncWatch() { watch = nullptr; }

void HostSyncWatch::take_names() {
    names_.clear();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory_, error)) {
        struct stat info {};
        if (::lstat(entry.path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            names_[entry.path().filename().string()] = info.st_ino;
        }
    }
}

void HostSyncWatch::synced(int fd) {
    struct stat info {};
    // Inode numbers are unique only within one device, so files on others are left out.
    if (::fstat(fd, &info) != 0 || info.st_dev != device_) return;
    if (S_ISDIR(info.st_mode)) {
        if (info.st_ino == directory_inode_) take_names();
    } else if (S_ISREG(info.st_mode)) {
        // Taken for files outside the directory too: a later rename may bring one in.
        contents_[info.st_ino] = bytes_of(fd);
    }
}

std::optional<std::string> HostSyncWatch::after_power_cut(const std::string& name) const {
    const auto entry = names_.find(name);
    if (entry == names_.end()) return std::nullopt;
    const auto bytes = contents_.find(entry->second);
    return bytes == contents_.end() ? std::string() : bytes->second;
}

}  // namespace support

// The watched calls: the test program's own definitions, found before the C library's.
extern "C" int fsync(int fd) {
    if (support::watch != nullptr) support::watch->synced(fd);
    static const auto next = support::next_definition<int (*)(int)>("fsync");
    return next(fd);
}

extern "C" int fdatasync(int fd) {
    if (support::watch != nullptr) support::watch->synced(fd);
    static const auto next = support::next_definition<int (*)(int)>("fdatasync");
    return next(fd);
}

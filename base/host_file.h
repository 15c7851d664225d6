// Host files opened and written safely, for every layer that keeps a file of its own: only
// regular files are opened, and an open never waits (a FIFO or a device named like one of the
// system's files would block the program for ever); a file is replaced by writing a private
// temporary file beside it, syncing it and renaming it over the old one, so that a reader or
// a power loss finds the old contents or the new, never a mix. Every function returns -1 with
// errno set on failure.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace base {

// Opens `path` with `flags` (and `mode` when creating) but refuses anything that is not a
// regular file: a directory with EISDIR, a FIFO, device or socket with EINVAL. The open itself
// never blocks (O_NONBLOCK, cleared once the file is known to be regular) and the descriptor is
// closed on exec.
inline int open_regular_file(const char* path, int flags, mode_t mode = 0) {
    const int fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) return -1;
    struct stat info {};
    int error = 0;
    if (::fstat(fd, &info) != 0) {
        error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        error = errno;
    }
    if (error == 0) return fd;
    ::close(fd);
    errno = error;
    return -1;
}

// Writes all of `bytes` to `fd`, going on after a partial write or an interruption.
inline int write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = EIO;
            return -1;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return 0;
}

// Waits until the directory holding `path` has its entries on the device, so that a file
// created or renamed into it survives a power loss.
inline int sync_directory_of(const std::filesystem::path& path) {
    std::filesystem::path directory = path.parent_path();
    if (directory.empty()) directory = ".";
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// Replaces `path` with `contents`: a new file of mode 0600 under a fresh name beside it
// ("NAME.XXXXXX", created with O_EXCL, so it never follows or reuses anything found there),
// synced, renamed over `path` (a symlink there is replaced, its target left alone; a directory
// there makes the rename fail), and the directory synced. Nothing is removed but that
// temporary file. A failure before the rename leaves `path` as it was; -1 after it means the
// directory could not be synced.
inline int replace_file(const std::filesystem::path& path, std::string_view contents) {
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    int failed = write_all(fd, contents) != 0 || ::fdatasync(fd) != 0;
    int error = errno;
    if (::close(fd) != 0 && !failed) {
        failed = 1;
        error = errno;
    }
    if (!failed && ::rename(temporary.c_str(), path.c_str()) != 0) {
        failed = 1;
        error = errno;
    }
    if (failed) {
        ::unlink(temporary.c_str());
        errno = error;
        return -1;
    }
    return sync_directory_of(path);
}

}  // namespace base

// Host files opened and written safely, for every layer that keeps a file of its own: only
// regular files are opened, and an open never waits (a FIFO or a device named like one of the
// system's files would block the program for ever); a file is replaced by writing a private
// temporary file beside it, syncing it and renaming it over the old one, so that a reader or
// a power loss finds the old contents or the new, never a mix. The functions that return an int
// return -1 with errno set on failure.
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

// The directory holding `path`: its folder ("/" for a name in the root), "." for a bare name.
inline std::filesystem::path directory_of(const std::filesystem::path& path) {
    std::filesystem::path directory = path.parent_path();
    return directory.empty() ? std::filesystem::path(".") : directory;
}

// Waits until the directory holding `path` has its entries on the device, so that a file
// created or renamed into it survives a power loss.
inline int sync_directory_of(const std::filesystem::path& path) {
    const int fd = ::open(directory_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// Creates `path` for reading and writing as a new file of mode 0600 (owner read and write
// only, from its first moment), close-on-exec, and returns its descriptor. A file of that name left
// behind (by a crash, say) is removed first; a symlink there is removed, never followed, and a
// directory or anything that reappears under the name makes the creation fail.
inline int create_private_file(const char* path) {
    ::unlink(path);  // removes a symlink itself, never its target, and refuses a directory
    return ::open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

// What replace_file did.
enum class Replacement {
    failed,    // `path` is as it was (errno says why)
    unsynced,  // the new contents stand at `path`, but the directory could not be synced, so
               // a power loss may still bring the old ones back (errno says why)
    done,      // the new contents stand at `path` and are on the device
};

namespace internal {

// Writes `contents` to the new temporary file `fd` named `temporary`, syncs and closes it and
// renames it over `path`; removes it on any failure.
inline Replacement replace_with(int fd, const std::string& temporary,
                                const std::filesystem::path& path, std::string_view contents) {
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
        return Replacement::failed;
    }
    return sync_directory_of(path) == 0 ? Replacement::done : Replacement::unsynced;
}

}  // namespace internal

// Replaces `path` with `contents`: a new file of mode 0600 under a fresh name beside it
// ("NAME.XXXXXX", created with O_EXCL, so it never follows or reuses anything found there),
// synced, renamed over `path` (a symlink there is replaced, its target left alone; a directory
// there makes the rename fail), and the directory synced. Nothing is removed but that
// temporary file.
inline Replacement replace_file(const std::filesystem::path& path, std::string_view contents) {
    std::string temporary = path.string() + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Replacement::failed;
    return internal::replace_with(fd, temporary, path, contents);
}

// The same through the temporary file of the fixed name `temporary` (create_private_file: what
// stands under that name is removed first, a directory there fails the replacement), for a
// file whose leftover from a crash the next replacement must clear away.
inline Replacement replace_file(const std::filesystem::path& path, std::string_view contents,
                                const std::filesystem::path& temporary) {
    const int fd = create_private_file(temporary.c_str());
    if (fd < 0) return Replacement::failed;
    return internal::replace_with(fd, temporary.string(), path, contents);
}

}  // namespace base

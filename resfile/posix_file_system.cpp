/*
 * Runs the storage's file operations on the host through POSIX calls and turns their failures into
 * errno values. Calls that take a name first build a host path from the DOS-style one, matching it
 * component by component against what is on disk; calls that take a handle use the file descriptor
 * Open gave. Transfers loop until the count is met, so a read that succeeds with fewer bytes has
 * met the end of the file. The offset transfers of the base class, made of a seek and a plain
 * transfer, are here too.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>

#include "base/ascii_case.h"
#include "base/dos_name_resolver.h"
#include "base/host_file.h"
#include "resfile/file_system.h"

namespace {

// `directory` + "/" + `name` ("" is the current directory, "/" the root).
std::string Join(const std::string& directory, std::string_view name) {
    std::string path = directory;
    if (!path.empty() && path != "/") path += '/';
    path += name;
    return path;
}

// lstat does not follow links, so a symbolic link whose target is missing still counts as an
// existing name.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `directory` that `name` names, found as the DOS layer finds it, else by its
// host name without regard to case (base/dos_name_resolver.h); a name that is not there at all
// comes back in lower case, the case the system's files have.
std::string MatchComponent(const std::string& directory, std::string_view name) {
    if (name == "." || name == "..") return std::string(name);
    // An empty path cannot be searched as a directory, so a relative path starts its search at
    // ".".
    const std::filesystem::path host = directory.empty() ? "." : directory;
    const auto exists = [](const std::filesystem::path& entry) { return Exists(entry.string()); };
    std::optional<std::string> found = base::find_host_name(host, name, exists);
    if (!found) found = base::find_host_name_as_given(host, name, exists);
    return found ? *found : base::ascii_lower(name);
}

// Keeps a failure from being returned as 0, which callers take for success. Callers clear errno
// before the system call so that an old value is not reported as the new error.
int Errno() { return errno != 0 ? errno : EIO; }

}  // namespace

// With nothing matching on the host, "C:\DIR\NEW.DAT" loses its drive, starts at "/" and grows to
// "/dir" and then "/dir/new.dat". Each component is looked up in the host directory found so far,
// so the order from left to right matters.
std::string PosixFileSystem::HostPath(const std::string& path) {
    std::string_view rest = path;
    std::string host;
    if (rest.size() >= 2 && rest[1] == ':' && base::ascii_upper(rest[0]) == 'C')
        rest.remove_prefix(2);  // drive C: is the host's root
    if (!rest.empty() && (rest[0] == '\\' || rest[0] == '/')) host.assign(1, '/');
    while (!rest.empty()) {
        size_t end = rest.find_first_of("\\/");
        std::string_view part = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Leading, doubled and trailing separators give empty parts, which add nothing to the
        // path.
        if (part.empty()) continue;
        host = Join(host, MatchComponent(host, part));
    }
    return host;
}

std::string PosixFileSystem::Resolve(const std::string& path) { return HostPath(path); }

int PosixFileSystem::Open(const std::string& path, FileMode mode, int& handle) {
    int flags = O_RDONLY;
    if (mode == FileMode::kCreateTruncate) flags = O_RDWR | O_CREAT | O_TRUNC;
    if (mode == FileMode::kCreateNew) flags = O_RDWR | O_CREAT | O_EXCL;
    errno = 0;
    const int fd = base::open_regular_file(Resolve(path).c_str(), flags, 0666);
    // A directory read as a storage is no storage file, as it always was.
    if (fd < 0) return mode == FileMode::kReadOnly && errno == EISDIR ? EINVAL : Errno();
    handle = fd;
    return 0;
}

int PosixFileSystem::Close(int handle) { return ::close(handle) == 0 ? 0 : Errno(); }

int PosixFileSystem::Seek(int handle, int64_t offset, int64_t& position) {
    errno = 0;
    off_t at = ::lseek(handle, static_cast<off_t>(offset), SEEK_SET);
    if (at < 0) return Errno();
    position = at;
    return 0;
}

int PosixFileSystem::SeekEnd(int handle, int64_t& length) {
    errno = 0;
    off_t at = ::lseek(handle, 0, SEEK_END);
    if (at < 0) return Errno();
    length = at;
    return 0;
}

int PosixFileSystem::Read(int handle, void* buffer, size_t count, size_t& moved) {
    moved = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (moved < count) {
        errno = 0;
        ssize_t got = ::read(handle, bytes + moved, count - moved);
        // A signal that arrives before any byte was moved is no failure; the same request is made
        // again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Errno();
        // End of file: the call succeeds and `moved` tells how much there was. After an error,
        // `moved` still counts the bytes read before it.
        if (got == 0) break;
        moved += static_cast<size_t>(got);
    }
    return 0;
}

int PosixFileSystem::Write(int handle, const void* buffer, size_t count, size_t& moved) {
    moved = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    while (moved < count) {
        errno = 0;
        ssize_t put = ::write(handle, bytes + moved, count - moved);
        if (put < 0 && errno == EINTR) continue;
        // A write that moves nothing without setting errno comes back as EIO; treating 0 as
        // progress would loop forever.
        if (put <= 0) return Errno();
        moved += static_cast<size_t>(put);
    }
    return 0;
}

// The fallback for file systems without a positioned read. It leaves the handle's position after
// the bytes read, so a later plain Read goes on from there.
int FileSystem::ReadAtOffset(int handle, int64_t offset, void* buffer, size_t count,
                             size_t& moved) {
    moved = 0;
    int64_t at = -1;
    if (int error = Seek(handle, offset, at)) return error;
    // A seek that reports another place, or leaves `at` at -1, stops here before bytes are taken
    // from the wrong offset.
    if (at != offset) return EINVAL;
    return Read(handle, buffer, count, moved);
}

int FileSystem::WriteAtOffset(int handle, int64_t offset, const void* buffer, size_t count,
                              size_t& moved) {
    moved = 0;
    int64_t at = -1;
    if (int error = Seek(handle, offset, at)) return error;
    if (at != offset) return EINVAL;
    return Write(handle, buffer, count, moved);
}

int PosixFileSystem::ReadAtOffset(int handle, int64_t offset, void* buffer, size_t count,
                                  size_t& moved) {
    moved = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (moved < count) {
        errno = 0;
        // pread leaves the handle's own position alone, so the offset must advance by hand: if 100
        // bytes at 512 give 60 first, the next call asks for 40 at 572.
        ssize_t got = ::pread(handle, bytes + moved, count - moved,
                              static_cast<off_t>(offset + static_cast<int64_t>(moved)));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Errno();
        if (got == 0) break;
        moved += static_cast<size_t>(got);
    }
    return 0;
}

int PosixFileSystem::WriteAtOffset(int handle, int64_t offset, const void* buffer, size_t count,
                                   size_t& moved) {
    moved = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    while (moved < count) {
        errno = 0;
        ssize_t put = ::pwrite(handle, bytes + moved, count - moved,
                               static_cast<off_t>(offset + static_cast<int64_t>(moved)));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return Errno();
        moved += static_cast<size_t>(put);
    }
    return 0;
}

int PosixFileSystem::Sync(int handle) {
    errno = 0;
    return ::fdatasync(handle) == 0 ? 0 : Errno();
}

int PosixFileSystem::SyncDirectory(const std::string& path) {
    errno = 0;
    // Call this after the file is created or renamed; Sync covers the file's data, not its name in
    // the directory.
    return base::sync_directory_of(Resolve(path)) == 0 ? 0 : Errno();
}

int PosixFileSystem::Remove(const std::string& path) {
    errno = 0;
    return ::unlink(Resolve(path).c_str()) == 0 ? 0 : Errno();
}

int PosixFileSystem::Rename(const std::string& from, const std::string& to) {
    errno = 0;
    std::string source = Resolve(from);
    // Resolve gives a lower-case path even for a name that is not there, so the source is checked
    // before the rename. The target is resolved too, so an existing file whose name differs only
    // in case is the one replaced.
    if (!Exists(source)) return ENOENT;
    return ::rename(source.c_str(), Resolve(to).c_str()) == 0 ? 0 : Errno();
}

int PosixFileSystem::Status(const std::string& path) {
    struct stat st {};
    errno = 0;
    // stat follows links, unlike Exists above, so a link with a missing target gives an error
    // here.
    return ::stat(Resolve(path).c_str(), &st) == 0 ? 0 : Errno();
}

std::string PosixFileSystem::TemporaryName(const std::string& directory) {
    static unsigned counter = 0;
    for (;;) {
        std::string name(1, 'S');
        // The process number keeps processes apart and the counter keeps calls within one apart:
        // process 1234567 gives "S34567_1.TMP" first. The remainder holds the number to five
        // digits.
        name += std::to_string(::getpid() % 100000);
        name += '_';
        name += std::to_string(++counter);
        name += ".TMP";
        std::string path = directory;
        if (!path.empty() && path.back() != '\\' && path.back() != ':') path += '\\';
        // A failing status counts as a free name. Nothing is created here, so the name is not
        // reserved until the caller opens it; kCreateNew refuses if another file took it
        // meanwhile.
        if (Status(path + name) != 0) return name;
    }
}

int32_t PosixFileSystem::Now() { return static_cast<int32_t>(std::time(nullptr)); }

// The object is made on the first call and shared by later ones; it has no data members, so its
// users share no state through it.
FileSystem& DefaultFileSystem() {
    // Never destroyed: a storage held by a static object (a program's default storage) is
    // closed after every function-local static is gone, and still needs the host's files then.
    static PosixFileSystem* const files = new PosixFileSystem;
    return *files;
}

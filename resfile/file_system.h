// The narrow seam between a storage and the host: handle-level file operations, syncing,
// deletion and renaming, fresh temporary names and the clock. PosixFileSystem is the real one;
// tests put a fault-injecting one in its place. Paths are the storage's DOS-style names
// ("DIR\NAME.DAT").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class FileMode {
    kReadOnly,        // existing file, read only
    kCreateTruncate,  // read-write, created when missing, emptied when present
    kCreateNew,       // read-write, refused (EEXIST) when the file exists
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Every operation returns 0 or an errno value; a short transfer is not an error here.
    virtual int Open(const std::string& path, FileMode mode, int& handle) = 0;
    virtual int Close(int handle) = 0;
    // Seek moves to an absolute offset; SeekEnd moves to the end and gives the length.
    virtual int Seek(int handle, int64_t offset, int64_t& position) = 0;
    virtual int SeekEnd(int handle, int64_t& length) = 0;
    virtual int Read(int handle, void* buffer, size_t count, size_t& moved) = 0;
    virtual int Write(int handle, const void* buffer, size_t count, size_t& moved) = 0;
    // Seek and Read (Write) in one; a file system may do it in one call.
    virtual int ReadAtOffset(int handle, int64_t offset, void* buffer, size_t count, size_t& moved);
    virtual int WriteAtOffset(int handle, int64_t offset, const void* buffer, size_t count,
                              size_t& moved);
    // Waits until what was written through `handle` is on the device (fdatasync).
    virtual int Sync(int handle) = 0;
    // Waits until the entries of the directory holding `path` are on the device, so that a
    // file created or renamed there is still there after a power loss.
    virtual int SyncDirectory(const std::string& path) = 0;
    virtual int Remove(const std::string& path) = 0;
    // Replaces `to` when it exists.
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    // 0 when the file's status can be read (it exists), else an errno value.
    virtual int Status(const std::string& path) = 0;
    // A file name (no directory) not yet used in `directory`.
    virtual std::string TemporaryName(const std::string& directory) = 0;
    // Seconds since 1 January 1970.
    virtual int32_t Now() = 0;
};

// The host's files. DOS-style paths are mapped onto the host: "\" separates, a leading "C:"
// is the host root, and each component is found as the DOS layer finds it (exact match first,
// then without regard to case, then a short alias: base/dos_name_resolver.h), else as a host
// name without regard to case; a file that does not exist yet is created under its name in
// lower case. Only regular files are opened, and an open never blocks: a FIFO, a device, or a
// directory opened for reading is refused with EINVAL, as a file that is no storage is.
class PosixFileSystem : public FileSystem {
public:
    int Open(const std::string& path, FileMode mode, int& handle) override;
    int Close(int handle) override;
    int Seek(int handle, int64_t offset, int64_t& position) override;
    int SeekEnd(int handle, int64_t& length) override;
    int Read(int handle, void* buffer, size_t count, size_t& moved) override;
    int Write(int handle, const void* buffer, size_t count, size_t& moved) override;
    int ReadAtOffset(int handle, int64_t offset, void* buffer, size_t count,
                     size_t& moved) override;
    int WriteAtOffset(int handle, int64_t offset, const void* buffer, size_t count,
                      size_t& moved) override;
    int Sync(int handle) override;
    int SyncDirectory(const std::string& path) override;
    int Remove(const std::string& path) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Status(const std::string& path) override;
    std::string TemporaryName(const std::string& directory) override;
    int32_t Now() override;

    // The host path that a DOS-style path names (see above); exposed for the tools and tests.
    static std::string HostPath(const std::string& path);

protected:
    // The host path every operation that takes a name uses: HostPath, unless a seam of its own
    // maps the storage's names otherwise.
    virtual std::string Resolve(const std::string& path);
};

// The process's host file system, used by every storage unless it is given another.
FileSystem& DefaultFileSystem();

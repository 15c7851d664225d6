// The file operations the record file engine is built on: C buffered streams on the host, and
// the host's renaming, removal, private temporary files, locks and syncs. The engine reaches
// files only through a FileLayer, so that tests can stand in a layer that makes a chosen
// operation fail, or one that loses at a power cut what was not synced.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

// How a data file is opened: for reading and writing (created empty when missing, never
// truncated), or for reading only.
enum class FileAccess { update, read };

enum class LinkTrust { not_a_link, trusted, untrusted };

class FileLayer {
public:
    virtual ~FileLayer() = default;

    // Opens `name` in one step (O_RDWR|O_CREAT for update, O_RDONLY for read; a final symlink
    // followed only with `follow_link`, else ELOOP) without waiting on it (a FIFO would block
    // the open until a writer comes), close-on-exec. Anything but a regular file is refused
    // (base::open_regular_file: EISDIR for a directory, else EINVAL). The stream has a 64 KiB
    // buffer. nullptr, errno set, on failure.
    virtual std::FILE* open(const char* name, FileAccess access, bool follow_link) = 0;
    // Whether `name` is a symlink that may be followed for writing: one that belongs to the user
    // or to the owner of its directory, or lies where no one else can write (the rule the
    // kernel's protected_symlinks applies to sticky directories). A name that cannot be looked
    // at counts as an untrusted link.
    virtual LinkTrust link_trust(const char* name) = 0;
    // Closes and releases the stream, also when closing fails; 0, or EOF on failure.
    virtual int close(std::FILE* stream) = 0;
    // Reads up to `size` bytes at the stream position; the number of bytes read.
    virtual std::size_t read(void* dest, std::size_t size, std::FILE* stream) = 0;
    // Writes `size` bytes at the stream position; the number of bytes written.
    virtual std::size_t write(const void* src, std::size_t size, std::FILE* stream) = 0;
    // Hands what the stream holds for writing to the operating system (fflush); 0, or EOF.
    // Also makes the next read of an input stream read afresh.
    virtual int flush(std::FILE* stream) = 0;
    // fseek: 0, or -1 on failure.
    virtual int seek(std::FILE* stream, long offset, int origin) = 0;
    // ftell: the position, or -1 on failure.
    virtual long tell(std::FILE* stream) = 0;
    // Writes the stream's buffer out and waits until the file's data (and its length) is on the
    // device (fdatasync); 0, or -1.
    virtual int sync(std::FILE* stream) = 0;
    // Gives the file of stream `to` the permission bits of the file of stream `from`; 0, or -1.
    virtual int copy_mode(std::FILE* from, std::FILE* to) = 0;
    // Renames `from` to `to`, replacing an existing `to` in one step; 0, or -1 on failure.
    virtual int rename(const char* from, const char* to) = 0;
    // Removes the file `name`; 0, or -1 with errno set on failure (ENOENT: no such name).
    virtual int remove(const char* name) = 0;
    // Takes the host's advisory lock (flock) on the stream's file for this stream, waiting a
    // short time (about a second) while another holds it; 0, or -1 when it stays held.
    virtual int lock(std::FILE* stream) = 0;
    // Gives the lock up; a stream without it is left as it is.
    virtual void unlock(std::FILE* stream) = 0;
    // The size in bytes of the stream's file as the system has it, -1 on failure.
    virtual long size(std::FILE* stream) = 0;
    // True when `name` (followed when a symlink) is the very file the stream has open, false
    // when it names another file (one renamed over it, say) or none.
    virtual bool same_file(std::FILE* stream, const char* name) = 0;
    // True when the file of `stream` belongs to the user, to root or to the owner of the file
    // of `beside`, so that a file another user planted under a name of the data file's is never
    // taken for one this program wrote (a redo note); false when either cannot be looked at.
    virtual bool may_trust(std::FILE* stream, std::FILE* beside) = 0;
    // create_private_file and resolve_link of store/private_file.h, base::sync_directory_of.
    virtual std::FILE* create_private(const char* name) = 0;
    virtual int sync_directory(const std::string& name) = 0;
    virtual std::string resolve(const char* name) = 0;
};

// The layer on the host's files; it lives as long as the program.
FileLayer& host_file_layer();

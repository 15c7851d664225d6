/*
 * Carries out the FileLayer operations with C streams and POSIX calls. Reads and writes pass
 * through the stream's buffer, while size, mode, lock and identity are asked of the descriptor
 * beneath it, which knows nothing of bytes still waiting in that buffer. The layer object has no
 * state of its own, so one instance serves all callers.
 */
#include "store/file_layer.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "store/private_file.h"

namespace {

// A lock held by another program is waited for this long (50 pauses of 20 ms) before the
// write is refused.
constexpr int kLockAttempts = 50;
constexpr std::chrono::milliseconds kLockPause{20};

class HostFileLayer final : public FileLayer {
public:
    bool exists(const char* name) override {
        struct stat info {};
        return ::stat(name, &info) == 0 && S_ISREG(info.st_mode);
    }
    std::FILE* open(const char* name, const char* mode) override {
        std::FILE* stream = std::fopen(name, mode);
        // setvbuf has to come before any other operation on the stream, so the buffer is set here,
        // right after opening.
        if (stream != nullptr) set_stream_buffer(stream);
        return stream;
    }
    int close(std::FILE* stream) override { return std::fclose(stream); }
    std::size_t read(void* dest, std::size_t size, std::FILE* stream) override {
        return std::fread(dest, 1, size, stream);
    }
    std::size_t write(const void* src, std::size_t size, std::FILE* stream) override {
        return std::fwrite(src, 1, size, stream);
    }
    int flush(std::FILE* stream) override { return std::fflush(stream); }
    int seek(std::FILE* stream, long offset, int origin) override {
        return std::fseek(stream, offset, origin) == 0 ? 0 : -1;
    }
    long tell(std::FILE* stream) override { return std::ftell(stream); }
    int sync(std::FILE* stream) override {
        // fsync covers only what the system already has, so the stream's buffer must be handed
        // over first.
        if (std::fflush(stream) != 0) return -1;
        return ::fsync(::fileno(stream)) == 0 ? 0 : -1;
    }
    int copy_mode(std::FILE* from, std::FILE* to) override {
        struct stat info {};
        if (::fstat(::fileno(from), &info) != 0) return -1;
        // The mask drops the file type bits from st_mode and keeps the permission, set-ID and
        // sticky bits.
        return ::fchmod(::fileno(to), info.st_mode & 07777) == 0 ? 0 : -1;
    }
    int rename(const char* from, const char* to) override {
        return std::rename(from, to) == 0 ? 0 : -1;
    }
    // unlink rather than std::remove: a directory of that name is never removed.
    int remove(const char* name) override { return ::unlink(name) == 0 ? 0 : -1; }
    int lock(std::FILE* stream) override {
        for (int attempt = 0;; ++attempt) {
            // LOCK_NB makes flock return at once, so the waiting is done by this loop: up to 51
            // tries with 50 pauses between them, about one second. Errors other than a held lock
            // or an interrupting signal end it immediately.
            if (::flock(::fileno(stream), LOCK_EX | LOCK_NB) == 0) return 0;
            if (errno != EWOULDBLOCK && errno != EINTR) return -1;
            if (attempt == kLockAttempts) return -1;
            std::this_thread::sleep_for(kLockPause);
        }
    }
    void unlock(std::FILE* stream) override { ::flock(::fileno(stream), LOCK_UN); }
    long size(std::FILE* stream) override {
        struct stat info {};
        // Bytes written to the stream but not yet flushed are not counted.
        return ::fstat(::fileno(stream), &info) == 0 ? static_cast<long>(info.st_size) : -1;
    }
    bool same_file(std::FILE* stream, const char* name) override {
        struct stat open_file {
        }, named{};
        // Device and inode number together identify a file. After another file is renamed over the
        // name, the stream still has the old inode and the two differ.
        return ::fstat(::fileno(stream), &open_file) == 0 && ::stat(name, &named) == 0 &&
               open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
    }
    std::FILE* create_private(const char* name) override { return create_private_file(name); }
    int sync_directory(const std::string& name) override { return sync_directory_of(name); }
    std::string resolve(const char* name) override { return resolve_link(name); }
};

}  // namespace

FileLayer& host_file_layer() {
    static HostFileLayer layer;
    return layer;
}

#include "store/file_layer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include "base/host_file.h"
#include "store/private_file.h"

namespace {

// A lock held by another program is waited for this long (50 pauses of 20 ms) before the
// write is refused.
constexpr int kLockAttempts = 50;
constexpr std::chrono::milliseconds kLockPause{20};

// Every stream's buffer: a record of up to 65535 bytes and its status byte fit it whole, so
// that one flush hands a record to the system in one write. setvbuf ignores a size without a
// buffer, so the layer owns the buffers and frees each when its stream is closed.
constexpr std::size_t kBufferSize = 64 * 1024;

class HostFileLayer final : public FileLayer {
public:
    std::FILE* open(const char* name, FileAccess access, bool follow_link) override {
        const int flags = (access == FileAccess::update ? O_RDWR | O_CREAT : O_RDONLY) |
                          (follow_link ? 0 : O_NOFOLLOW);
        const int fd = base::open_regular_file(name, flags, 0666);
        if (fd < 0) return nullptr;
        std::FILE* stream = ::fdopen(fd, access == FileAccess::update ? "r+b" : "rb");
        if (stream == nullptr) {
            const int error = errno;
            ::close(fd);
            errno = error;
            return nullptr;
        }
        return with_buffer(stream);
    }
    LinkTrust link_trust(const char* name) override {
        struct stat link {
        }, directory{};
        if (::lstat(name, &link) != 0) return LinkTrust::untrusted;
        if (!S_ISLNK(link.st_mode)) return LinkTrust::not_a_link;
        if (link.st_uid == ::geteuid()) return LinkTrust::trusted;
        if (::stat(base::directory_of(name).c_str(), &directory) != 0) return LinkTrust::untrusted;
        return (directory.st_mode & (S_IWGRP | S_IWOTH)) == 0 || directory.st_uid == link.st_uid
                   ? LinkTrust::trusted
                   : LinkTrust::untrusted;
    }
    int close(std::FILE* stream) override {
        // Under the mutex until the buffer is dropped (after the close, which flushes it): a
        // stream opened meanwhile may get the same address.
        const std::lock_guard<std::mutex> hold(buffers_mutex_);
        const auto buffer = buffers_.extract(stream);
        return std::fclose(stream);
    }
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
    int sync(std::FILE* stream) override { return sync_file_data(stream); }
    int copy_mode(std::FILE* from, std::FILE* to) override {
        struct stat info {};
        if (::fstat(::fileno(from), &info) != 0) return -1;
        return ::fchmod(::fileno(to), info.st_mode & 07777) == 0 ? 0 : -1;
    }
    int rename(const char* from, const char* to) override {
        return std::rename(from, to) == 0 ? 0 : -1;
    }
    // unlink rather than std::remove: a directory of that name is never removed.
    int remove(const char* name) override { return ::unlink(name) == 0 ? 0 : -1; }
    int lock(std::FILE* stream) override {
        for (int attempt = 0;; ++attempt) {
            if (::flock(::fileno(stream), LOCK_EX | LOCK_NB) == 0) return 0;
            if (errno != EWOULDBLOCK && errno != EINTR) return -1;
            if (attempt == kLockAttempts) return -1;
            std::this_thread::sleep_for(kLockPause);
        }
    }
    void unlock(std::FILE* stream) override { ::flock(::fileno(stream), LOCK_UN); }
    long size(std::FILE* stream) override {
        struct stat info {};
        return ::fstat(::fileno(stream), &info) == 0 ? static_cast<long>(info.st_size) : -1;
    }
    bool same_file(std::FILE* stream, const char* name) override {
        struct stat open_file {
        }, named{};
        return name != nullptr && ::fstat(::fileno(stream), &open_file) == 0 &&
               ::stat(name, &named) == 0 && open_file.st_dev == named.st_dev &&
               open_file.st_ino == named.st_ino;
    }
    bool may_trust(std::FILE* stream, std::FILE* beside) override {
        struct stat file {
        }, data{};
        if (::fstat(::fileno(stream), &file) != 0 || ::fstat(::fileno(beside), &data) != 0) {
            return false;
        }
        return file.st_uid == ::geteuid() || file.st_uid == 0 || file.st_uid == data.st_uid;
    }
    std::FILE* create_private(const char* name) override {
        std::FILE* stream = create_private_file(name);
        return stream == nullptr ? nullptr : with_buffer(stream);
    }
    int sync_directory(const std::string& name) override { return base::sync_directory_of(name); }
    std::string resolve(const char* name) override { return resolve_link(name); }

private:
    // Gives a fresh stream its buffer; without one (no memory) it keeps the library's own.
    std::FILE* with_buffer(std::FILE* stream) {
        std::unique_ptr<char[]> buffer(new (std::nothrow) char[kBufferSize]);
        if (buffer && std::setvbuf(stream, buffer.get(), _IOFBF, kBufferSize) == 0) {
            const std::lock_guard<std::mutex> hold(buffers_mutex_);
            buffers_[stream] = std::move(buffer);
        }
        return stream;
    }

    std::mutex buffers_mutex_;
    std::map<std::FILE*, std::unique_ptr<char[]>> buffers_;
};

}  // namespace

FileLayer& host_file_layer() {
    static HostFileLayer layer;
    return layer;
}

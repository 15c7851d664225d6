#include "store/file_layer.h"

#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace {

constexpr std::size_t kBufferSize = 64 * 1024;

class HostFileLayer final : public FileLayer {
public:
    bool exists(const char* name) override {
        struct stat info {};
        return ::stat(name, &info) == 0 && S_ISREG(info.st_mode);
    }
    std::FILE* open(const char* name, const char* mode) override {
        std::FILE* stream = std::fopen(name, mode);
        // Larger than the default, so that a pass over the file takes fewer system calls.
        if (stream != nullptr) std::setvbuf(stream, nullptr, _IOFBF, kBufferSize);
        return stream;
    }
    int close(std::FILE* stream) override { return std::fclose(stream); }
    std::size_t read(void* dest, std::size_t size, std::FILE* stream) override {
        return std::fread(dest, 1, size, stream);
    }
    std::size_t write(const void* src, std::size_t size, std::FILE* stream) override {
        return std::fwrite(src, 1, size, stream);
    }
    std::size_t write_at(std::FILE* stream, long offset,
                         std::span<const std::span<const char>> pieces) override {
        std::array<iovec, 4> vectors{};
        const std::size_t count = std::min(pieces.size(), vectors.size());
        for (std::size_t k = 0; k < count; ++k) {
            vectors[k] = {const_cast<char*>(pieces[k].data()), pieces[k].size()};
        }
        const ssize_t written =
            ::pwritev(::fileno(stream), vectors.data(), static_cast<int>(count), offset);
        return written < 0 ? 0 : static_cast<std::size_t>(written);
    }
    // fflush of an input stream hands its position back to the file (POSIX) and forgets what
    // it read ahead (glibc), so the next seek reads afresh.
    void drop_buffer(std::FILE* stream) override { std::fflush(stream); }
    int seek(std::FILE* stream, long offset, int origin) override {
        return std::fseek(stream, offset, origin) == 0 ? 0 : -1;
    }
    long tell(std::FILE* stream) override { return std::ftell(stream); }
    int sync(std::FILE* stream) override {
        if (std::fflush(stream) != 0) return -1;
        return ::fsync(::fileno(stream)) == 0 ? 0 : -1;
    }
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
};

}  // namespace

FileLayer& host_file_layer() {
    static HostFileLayer layer;
    return layer;
}

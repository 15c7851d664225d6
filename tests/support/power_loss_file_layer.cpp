/*
 * Presents the files of a simulated disk as C streams, made with fopencookie, so that code written
 * for std::FILE* can run on it. Written bytes wait in a stream's buffer until a flush, a sync or
 * the close passes them through stream_write to the disk; sync then also asks the disk to make
 * them durable. Each FILE* has a record in streams_, which the callbacks receive as their cookie,
 * so the record must live until fclose has returned. Locks are kept apart, by file id with the
 * holding stream.
 */
#include "tests/support/power_loss_file_layer.h"

#include <cerrno>
#include <cstdint>

namespace support {

namespace {

// As the host layer's streams: one write of the buffer per flush.
constexpr std::size_t kBufferSize = 64 * 1024;

}  // namespace

namespace {

using Stream = PowerLossFileLayer::Stream;

// The position advances by what the disk really moved, so a short read continues at the right
// place; a result of 0 tells the C library that the file has ended.
ssize_t stream_read(void* cookie, char* dest, std::size_t size) {
    auto* s = static_cast<Stream*>(cookie);
    const long moved = s->disk->read(s->file, static_cast<std::size_t>(s->position), dest, size);
    if (moved < 0) {
        errno = EIO;
        return -1;
    }
    s->position += moved;
    return moved;
}

ssize_t stream_write(void* cookie, const char* src, std::size_t size) {
    auto* s = static_cast<Stream*>(cookie);
    if (!s->writable) {
        errno = EBADF;
        return -1;
    }
    const long moved = s->disk->write(s->file, static_cast<std::size_t>(s->position), src, size);
    if (moved < 0) {
        errno = EIO;
        return -1;
    }
    s->position += moved;
    return moved;
}

// The library passes the wanted offset in and expects the resulting absolute position back in the
// same variable. In a file of 6 bytes, SEEK_END with -2 gives 4, while -7 is refused and leaves
// the position alone. A place past the end is accepted.
int stream_seek(void* cookie, off64_t* offset, int origin) {
    auto* s = static_cast<Stream*>(cookie);
    off64_t base = 0;
    if (origin == SEEK_CUR) base = s->position;
    if (origin == SEEK_END) base = s->disk->size(s->file);
    if (base < 0 || base + *offset < 0) {
        errno = EINVAL;
        return -1;
    }
    s->position = base + *offset;
    *offset = s->position;
    return 0;
}

}  // namespace

// Close erases the entry it is given, so the first one is fetched anew each round. Closing can
// still write buffered bytes, so the disk must be alive here.
PowerLossFileLayer::~PowerLossFileLayer() {
    while (!streams_.empty()) close(streams_.begin()->first);
}

PowerLossFileLayer::Stream* PowerLossFileLayer::find(std::FILE* stream) const {
    const auto it = streams_.find(stream);
    return it == streams_.end() ? nullptr : it->second.get();
}

std::FILE* PowerLossFileLayer::open_file(PowerLossDisk::FileId file, bool writable) {
    // On the heap, so that the address handed out as the cookie stays the same when ownership
    // moves into the map.
    auto s = std::make_unique<Stream>();
    s->disk = &disk_;
    s->file = file;
    s->writable = writable;
    s->buffer = std::make_unique<char[]>(kBufferSize);
    // There is no close callback: fclose leaves the record alone, and erasing the map entry frees
    // it.
    const cookie_io_functions_t io{stream_read, stream_write, stream_seek, nullptr};
    std::FILE* stream = ::fopencookie(s.get(), writable ? "r+b" : "rb", io);
    if (stream == nullptr) return nullptr;
    // The buffer must be set before the first read or write on the stream.
    std::setvbuf(stream, s->buffer.get(), _IOFBF, kBufferSize);
    streams_[stream] = std::move(s);
    return stream;
}

// A missing file is created unless the access is read; an existing one keeps its bytes. Only
// update gives a stream that can write.
std::FILE* PowerLossFileLayer::open(const char* name, FileAccess access, bool) {
    if (disk_.power_off()) {
        errno = EIO;
        return nullptr;
    }
    PowerLossDisk::FileId file = disk_.find(name);
    if (file == PowerLossDisk::kNoFile) {
        if (access == FileAccess::read) {
            errno = ENOENT;
            return nullptr;
        }
        file = disk_.create(name);
        if (file == PowerLossDisk::kNoFile) {
            errno = EIO;
            return nullptr;
        }
    }
    return open_file(file, access == FileAccess::update);
}

LinkTrust PowerLossFileLayer::link_trust(const char*) { return LinkTrust::not_a_link; }

int PowerLossFileLayer::close(std::FILE* stream) {
    const auto it = streams_.find(stream);
    if (it == streams_.end()) return EOF;
    // Unlock finds the stream through streams_, so it must run before the entry goes. Otherwise
    // the lock would stay with a closed stream and later streams on the file would be refused.
    unlock(stream);
    const int closed = std::fclose(stream);
    streams_.erase(it);  // the buffer outlives the stream's last flush
    return closed;
}

std::size_t PowerLossFileLayer::read(void* dest, std::size_t size, std::FILE* stream) {
    return std::fread(dest, 1, size, stream);
}

std::size_t PowerLossFileLayer::write(const void* src, std::size_t size, std::FILE* stream) {
    return std::fwrite(src, 1, size, stream);
}

int PowerLossFileLayer::flush(std::FILE* stream) { return std::fflush(stream); }

int PowerLossFileLayer::seek(std::FILE* stream, long offset, int origin) {
    return std::fseek(stream, offset, origin) == 0 ? 0 : -1;
}

long PowerLossFileLayer::tell(std::FILE* stream) { return std::ftell(stream); }

int PowerLossFileLayer::sync(std::FILE* stream) {
    Stream* s = find(stream);
    // The disk knows nothing of bytes still in the buffer, so they are flushed first; if that
    // fails, nothing is synced.
    if (s == nullptr || std::fflush(stream) != 0) return -1;
    return disk_.sync(s->file);
}

int PowerLossFileLayer::copy_mode(std::FILE*, std::FILE*) { return disk_.power_off() ? -1 : 0; }

int PowerLossFileLayer::rename(const char* from, const char* to) { return disk_.rename(from, to); }

int PowerLossFileLayer::remove(const char* name) {
    if (disk_.remove(name) == 0) return 0;
    // ENOENT is given only when the power is on and the name is really absent; any other failure
    // is EIO.
    errno = disk_.find(name) == PowerLossDisk::kNoFile && !disk_.power_off() ? ENOENT : EIO;
    return -1;
}

// Locks go by file id, not by name or stream. The holder may lock again and succeeds; another
// stream gets -1 without waiting.
int PowerLossFileLayer::lock(std::FILE* stream) {
    Stream* s = find(stream);
    if (s == nullptr) return -1;
    const auto it = lock_holders_.find(s->file);
    if (it != lock_holders_.end() && it->second != stream) return -1;
    lock_holders_[s->file] = stream;
    return 0;
}

void PowerLossFileLayer::unlock(std::FILE* stream) {
    Stream* s = find(stream);
    if (s == nullptr) return;
    const auto it = lock_holders_.find(s->file);
    if (it != lock_holders_.end() && it->second == stream) lock_holders_.erase(it);
}

long PowerLossFileLayer::size(std::FILE* stream) {
    Stream* s = find(stream);
    if (s == nullptr || disk_.power_off()) return -1;
    // This is the disk's size: bytes still in the stream's buffer are not counted until a flush.
    return disk_.size(s->file);
}

bool PowerLossFileLayer::same_file(std::FILE* stream, const char* name) {
    Stream* s = find(stream);
    // Ids are compared, so the answer follows the name to whatever file it leads to now. A missing
    // name gives kNoFile, which no open stream has.
    return s != nullptr && name != nullptr && disk_.find(name) == s->file;
}

bool PowerLossFileLayer::may_trust(std::FILE* stream, std::FILE* beside) {
    return find(stream) != nullptr && find(beside) != nullptr;
}

std::FILE* PowerLossFileLayer::create_private(const char* name) {
    // An existing file is removed instead of reused, so the stream starts on a new file without
    // the old bytes.
    if (disk_.find(name) != PowerLossDisk::kNoFile && disk_.remove(name) != 0) return nullptr;
    const PowerLossDisk::FileId file = disk_.create(name);
    return file == PowerLossDisk::kNoFile ? nullptr : open_file(file, true);
}

int PowerLossFileLayer::sync_directory(const std::string& name) {
    return disk_.sync_directory(name);
}

std::string PowerLossFileLayer::resolve(const char* name) { return name; }

}  // namespace support

/*
 * Loads and stores the offset between the DOS clock and the host's clock. A load works out the
 * path, takes the file's identity with stat and reads and parses the file only when that identity
 * differs from the cached one. A save replaces the file and leaves the cache alone; the next load
 * notices the new identity. Problems while loading end in an offset of 0, while a failed save is
 * reported to the caller.
 */
#include "platform/dos/clock_offset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include "base/host_file.h"

namespace dos::internal {
namespace {

namespace fs = std::filesystem;

// Which file an offset was read from. Every change replaces the file whole, so a file of the
// same identity holds the same offset, and the clock, read many times a second, costs one
// stat instead of a read.
struct FileIdentity {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified {};

    bool operator==(const FileIdentity& other) const {
        return path == other.path && device == other.device && inode == other.inode &&
               size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

// The offset in `file`; 0 when it cannot be opened as a regular file or is damaged.
std::chrono::milliseconds read_clock_offset(const fs::path& file) {
    const int fd = base::open_regular_file(file.c_str(), O_RDONLY);
    if (fd < 0) return {};
    // Room enough for a valid offset: the limit of 200 years is 6324480000000 ms, 13 digits, to
    // which a sign and a line end are added.
    std::array<char, 32> text{};
    std::size_t length = 0;
    while (length < text.size()) {
        const ssize_t got = ::read(fd, text.data() + length, text.size() - length);
        // A signal that interrupts the read is no failure, so the read is tried again; a short
        // read also goes round the loop until the end of the file or a full buffer.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        length += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return parse_clock_offset(std::string_view(text.data(), length));
}

}  // namespace

std::chrono::milliseconds parse_clock_offset(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.remove_suffix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12x" gives 0, and so does "+5", because from_chars
    // takes a minus sign but no plus. "-3600000\n" gives one hour back.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return {};
    const std::chrono::milliseconds offset(value);
    if (offset > LARGEST_CLOCK_OFFSET || offset < -LARGEST_CLOCK_OFFSET) return {};
    return offset;
}

fs::path clock_offset_file() {
    const char* state_home = std::getenv("XDG_STATE_HOME");
    fs::path directory;
    // An empty or relative value is passed over and HOME is tried instead.
    if (state_home != nullptr && fs::path(state_home).is_absolute()) {
        directory = state_home;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        directory = fs::path(home) / ".local" / "state";
    } else {
        return {};
    }
    return directory / "orbik" / "dos-clock";
}

std::chrono::milliseconds load_clock_offset() {
    // The cached path starts empty and a path that reaches the comparison is not, so the first
    // load reads the file.
    static FileIdentity cached_file;
    static std::chrono::milliseconds cached_offset{};
    const fs::path file = clock_offset_file();
    struct stat info {};
    if (file.empty() || ::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    // The identity is taken before the read. If the file is replaced in between, the new offset is
    // kept under the old identity, and the next load sees a difference and reads again. Taken
    // after the read, it could tie an old offset to the new file for good.
    const FileIdentity identity{file.string(), info.st_dev, info.st_ino, info.st_size,
                                info.st_mtim};
    if (!(identity == cached_file)) {
        cached_offset = read_clock_offset(file);
        cached_file = identity;
    }
    return cached_offset;
}

Status save_clock_offset(std::chrono::milliseconds offset) {
    const fs::path file = clock_offset_file();
    if (file.empty()) return Status::access_denied;
    std::error_code error;
    // An existing directory is no error here, so this can run at each save.
    fs::create_directories(file.parent_path(), error);
    if (error) return Status::access_denied;

    if (base::replace_file(file, std::to_string(offset.count()) + "\n") != 0) {
        return Status::access_denied;
    }
    return Status::ok;
}

}  // namespace dos::internal

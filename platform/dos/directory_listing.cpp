/*
 * Describes host files as DOS directory entries, one at a time or as the listing of a directory.
 * For a listing, the host names are read and given DOS names in a parallel list, then filtered by
 * the pattern, looked up with stat, described and sorted. describe fills in attribute, size and
 * time for both ways in, and the functions that call it run tzset first, as the conversion to
 * local time needs it.
 */
#include "platform/dos/directory_listing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <limits>

#include "base/short_names.h"
#include "platform/dos/dos_name.h"

namespace dos::internal {
namespace {

namespace fs = std::filesystem;

// The local time of `seconds` as DOS packs it into a directory entry; the dates DOS cannot
// hold (before 1980, after 2107) are clamped to its first and last day. The caller has run
// tzset: localtime_r does not look at the time zone again.
void pack_time(std::time_t seconds, ListedEntry& entry) {
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return;
    const int year = local.tm_year + 1900;
    if (year < 1980) {
        // Only the date is set, to 1 January 1980; the time keeps the 0 that describe gave it.
        entry.date = (1 << 5) | 1;
        return;
    }
    if (year > 2107) {
        entry.date = static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31);
        entry.time = static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29);
        return;
    }
    // Seven bits of years since 1980, four of month and five of day; tm_mon counts from 0. 15
    // March 2024 is (44 << 9) | (3 << 5) | 15 = 22639.
    entry.date = static_cast<std::uint16_t>(((year - 1980) << 9) | ((local.tm_mon + 1) << 5) |
                                            local.tm_mday);
    // Five bits are left for the seconds, so they are stored in steps of two: 13:45:31 is kept as
    // 13:45:30.
    entry.time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                            (local.tm_sec / 2));
}

void describe(const struct stat& status, ListedEntry& entry) {
    entry.attribute = S_ISDIR(status.st_mode)   ? ATTR_DIRECTORY
                      : S_ISREG(status.st_mode) ? ATTR_ARCHIVE
                                                : ATTR_SYSTEM;
    entry.size = 0;
    if (S_ISREG(status.st_mode)) {
        const auto bytes = static_cast<std::uintmax_t>(std::max<off_t>(status.st_size, 0));
        // A size beyond 32 bits is given as the largest value, not cut to its low bits: 5 GiB
        // shows as 4294967295, not as 1 GiB.
        entry.size = static_cast<std::uint32_t>(
            std::min<std::uintmax_t>(bytes, std::numeric_limits<std::uint32_t>::max()));
    }
    // Cleared first because pack_time may return without setting one or both.
    entry.time = 0;
    entry.date = 0;
    pack_time(status.st_mtim.tv_sec, entry);
}

// The host directory open for stat calls relative to it; closed when it goes.
class OpenDirectory {
public:
    explicit OpenDirectory(const fs::path& directory)
        : descriptor_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~OpenDirectory() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    // A copy would close the same descriptor a second time.
    OpenDirectory(const OpenDirectory&) = delete;
    OpenDirectory& operator=(const OpenDirectory&) = delete;

    bool stat(const char* name, struct stat& status) const {
        // The flag 0 follows symbolic links, so a link is described as what it points to. After a
        // failed open the answer is false for any name.
        return descriptor_ >= 0 && ::fstatat(descriptor_, name, &status, 0) == 0;
    }

private:
    int descriptor_;
};

}  // namespace

bool describe_entry(const fs::path& host, ListedEntry& entry) {
    struct stat status {};
    // On failure the entry is left as it was.
    if (::stat(host.c_str(), &status) != 0) return false;
    tzset();
    describe(status, entry);
    return true;
}

bool list_directory(const fs::path& directory, bool in_subdirectory, std::string_view pattern,
                    std::vector<ListedEntry>& entries) {
    // Emptied before anything can fail, so a false return leaves no entries from an earlier call.
    entries.clear();
    std::vector<std::string> host_names;
    if (!base::read_host_names(directory, host_names)) return false;
    std::vector<std::string> names = base::dos_names(host_names);

    tzset();
    const OpenDirectory open(directory);
    struct stat status {};
    if (in_subdirectory) {
        for (const char* dots : {".", ".."}) {
            if (!matches_pattern(pattern, dots) || !open.stat(dots, status)) continue;
            ListedEntry entry{dots, dots};
            describe(status, entry);
            entries.push_back(std::move(entry));
        }
    }
    // Between none and two, depending on the pattern and the directory; the sort starts after them
    // so that "." and ".." stay in front.
    const std::size_t dot_entries = entries.size();
    for (std::size_t k = 0; k < host_names.size(); ++k) {
        if (host_names[k].front() == '.' || names[k].empty()) continue;  // hidden
        if (!matches_pattern(pattern, names[k])) continue;
        if (!open.stat(host_names[k].c_str(), status)) continue;  // a dangling link: nothing
        // Both names are moved out, so the pattern test and stat, which read them, have to come
        // first. Each index is visited once.
        ListedEntry entry{std::move(names[k]), std::move(host_names[k])};
        describe(status, entry);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin() + static_cast<std::ptrdiff_t>(dot_entries), entries.end(),
              [](const ListedEntry& a, const ListedEntry& b) {
                  return base::comes_before(a.name, b.name);
              });
    return true;
}

}  // namespace dos::internal

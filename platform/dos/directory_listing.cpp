/*
 * Turns one host directory into the sorted table that a DOS search walks. The host names are read
 * in one go and given their DOS names together; each is then looked up on the host and either
 * dropped or made into an entry with attribute, size and packed time. The entries gather in a
 * local list, which is sorted and then placed behind the dot entries.
 */
#include "platform/dos/directory_listing.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>

#include "base/short_names.h"

namespace dos::internal {
namespace {

namespace fs = std::filesystem;

// The local time of `when` as DOS packs it into a directory entry; the dates DOS cannot hold
// (before 1980, after 2107) are clamped to its first and last day.
void pack_time(fs::file_time_type when, ListedEntry& entry) {
    const auto system_time = std::chrono::file_clock::to_sys(when);
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(system_time));
    const std::tm* local = std::localtime(&seconds);
    // A moment that has no local time leaves the entry's date and time at 0.
    if (local == nullptr) return;
    const int year = local->tm_year + 1900;
    if (year < 1980) {
        entry.date = (1 << 5) | 1;
        return;
    }
    if (year > 2107) {
        entry.date = static_cast<std::uint16_t>((127 << 9) | (12 << 5) | 31);
        entry.time = static_cast<std::uint16_t>((23 << 11) | (59 << 5) | 29);
        return;
    }
    // 15 March 2024 gives 44 << 9 | 3 << 5 | 15 = 586Fh. The checks above keep the year within its
    // seven bits.
    entry.date = static_cast<std::uint16_t>(((year - 1980) << 9) | ((local->tm_mon + 1) << 5) |
                                            local->tm_mday);
    // Halving fits the seconds into five bits: 13:45:31 is stored with 15 and reads back as
    // 13:45:30.
    entry.time = static_cast<std::uint16_t>((local->tm_hour << 11) | (local->tm_min << 5) |
                                            (local->tm_sec / 2));
}

ListedEntry directory_entry(std::string name, std::string host_name, const fs::path& host) {
    ListedEntry entry{std::move(name), std::move(host_name), ATTR_DIRECTORY};
    std::error_code error;
    const fs::file_time_type when = fs::last_write_time(host, error);
    if (!error) pack_time(when, entry);
    return entry;
}

}  // namespace

bool list_directory(const fs::path& directory, bool in_subdirectory,
                    std::vector<ListedEntry>& entries) {
    entries.clear();
    std::vector<std::string> host_names;
    if (!base::read_host_names(directory, host_names)) return false;
    // Names are worked out over the full list, before hidden names and dangling links drop out, so
    // an alias does not depend on that filter. names[k] belongs to host_names[k].
    std::vector<std::string> names = base::dos_names(host_names);

    std::vector<ListedEntry> named;
    for (std::size_t k = 0; k < host_names.size(); ++k) {
        if (host_names[k].front() == '.') continue;  // hidden
        const fs::directory_entry found(directory / host_names[k]);
        std::error_code error;
        const fs::file_status status = found.status(error);  // follows a symbolic link
        if (error || !fs::exists(status)) continue;          // a dangling link names nothing
        if (fs::is_directory(status)) {
            named.push_back(
                directory_entry(std::move(names[k]), std::move(host_names[k]), found.path()));
            continue;
        }
        ListedEntry entry{std::move(names[k]), std::move(host_names[k]), ATTR_SYSTEM};
        if (fs::is_regular_file(status)) {
            entry.attribute = ATTR_ARCHIVE;
            // The size is capped before the cast; a plain cast would turn 4294967297 bytes into 1.
            const std::uintmax_t size = found.file_size(error);
            entry.size = error ? 0
                               : static_cast<std::uint32_t>(std::min<std::uintmax_t>(
                                     size, std::numeric_limits<std::uint32_t>::max()));
        }
        // This call sets `error` anew, so a size that could not be read does not cost the entry
        // its time.
        const fs::file_time_type when = found.last_write_time(error);
        if (!error) pack_time(when, entry);
        named.push_back(std::move(entry));
    }
    // Sorted before the dot entries are added, so that they stay in front.
    std::sort(named.begin(), named.end(), [](const ListedEntry& a, const ListedEntry& b) {
        return base::comes_before(a.name, b.name);
    });

    if (in_subdirectory) {
        entries.push_back(directory_entry(".", ".", directory));
        entries.push_back(directory_entry("..", "..", directory / ".."));
    }
    entries.insert(entries.end(), std::make_move_iterator(named.begin()),
                   std::make_move_iterator(named.end()));
    return true;
}

}  // namespace dos::internal

/*
 * Runs DOS searches over a snapshot of a directory. A path is split into a directory and a last
 * component, the directory is resolved and listed, and the entries that match are kept in a table
 * shared by all searches. The caller's record carries only the search's id and the next index,
 * which is how find_next gets back to the snapshot. find_host_file uses the same lookup but keeps
 * no search.
 */
#include "platform/dos/directory_search.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "base/ascii_case.h"
#include "base/dos_name_rule.h"
#include "platform/dos/directory_listing.h"
#include "platform/dos/dos_name.h"
#include "platform/dos/dos_path.h"

namespace dos {
namespace {

// The entries of one search. A record names its search by `id` in reserved bytes 0 to 3 and
// its place, the index of the entry to give next, in bytes 4 to 7 (little-endian).
struct Search {
    // 0 marks a record without a search, so no kept search may have it.
    std::uint32_t id = 0;
    std::vector<internal::ListedEntry> entries;
};

// Nothing tells the layer that a caller has given up a search, so the table is bounded by dropping
// the oldest.
constexpr std::size_t KEPT_SEARCHES = 32;

struct SearchTable {
    std::deque<Search> searches;  // oldest first
    std::uint32_t last_id = 0;
};

SearchTable& table() {
    static SearchTable instance;
    return instance;
}

// The four bytes are put together one by one, so the result does not depend on the host's byte
// order.
std::uint32_t read_reserved(const FindRecord& record, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value |= std::uint32_t{record.reserved[at + i]} << (8 * i);
    return value;
}

// Stores the lowest byte first: 258 becomes 02 01 00 00.
void write_reserved(FindRecord& record, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        record.reserved[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Leaves the reserved bytes alone, so find_next can refill a record without losing its id and
// place.
void fill_record(const internal::ListedEntry& entry, FindRecord& record) {
    record.attribute = entry.attribute;
    record.packed_time = {static_cast<std::uint8_t>(entry.time),
                          static_cast<std::uint8_t>(entry.time >> 8)};
    record.packed_date = {static_cast<std::uint8_t>(entry.date),
                          static_cast<std::uint8_t>(entry.date >> 8)};
    for (std::size_t i = 0; i < 4; ++i) {
        record.packed_size[i] = static_cast<std::uint8_t>(entry.size >> (8 * i));
    }
    // Clearing the whole field first removes the tail of a longer name from the entry before.
    record.name.fill('\0');
    std::memcpy(record.name.data(), entry.name.data(), std::min(entry.name.size(), DOS_NAME_MAX));
}

// An entry is returned unless it has a hidden, system or directory bit the mask lacks.
bool wanted(const internal::ListedEntry& entry, std::uint8_t attributes) {
    constexpr std::uint8_t selective = ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY;
    // With mask 0 a directory leaves 10h and is refused; with mask 10h nothing is left and it
    // passes. The archive bit is not in `selective`, so regular files pass under every mask.
    return (entry.attribute & selective & ~attributes) == 0;
}

// The entries a pattern finds. A name without wildcards finds at most one: the entry of
// exactly that host name when the name is a valid DOS name, else the entry of that DOS name.
std::vector<internal::ListedEntry> matching_entries(std::vector<internal::ListedEntry> listed,
                                                    std::string_view pattern,
                                                    std::uint8_t attributes) {
    std::vector<internal::ListedEntry> found;
    if (!internal::has_wildcards(pattern)) {
        auto named = listed.end();
        if (base::is_dos_name(pattern)) {
            // The exact host name goes first and is compared with case, because a host directory
            // may hold both "game.exe" and "GAME.EXE".
            named = std::find_if(listed.begin(), listed.end(),
                                 [&](const auto& entry) { return entry.host_name == pattern; });
        }
        if (named == listed.end()) {
            named = std::find_if(listed.begin(), listed.end(), [&](const auto& entry) {
                return base::equal_ignoring_case(entry.name, pattern);
            });
        }
        // The mask is applied after the choice: when the named entry is unwanted the result is
        // empty, and no other entry is tried in its place.
        if (named != listed.end() && wanted(*named, attributes)) found.push_back(std::move(*named));
        return found;
    }
    for (internal::ListedEntry& entry : listed) {
        if (wanted(entry, attributes) && internal::matches_pattern(pattern, entry.name)) {
            found.push_back(std::move(entry));
        }
    }
    return found;
}

// The entries that `path` finds, and the host directory searched; statuses as find_first.
Status search(std::string_view path, std::uint8_t attributes,
              std::vector<internal::ListedEntry>& found, std::filesystem::path& host_directory) {
    internal::ParsedPath parsed;
    if (const Status status = internal::parse_path(path, parsed); status != Status::ok) {
        return status;
    }
    std::string pattern;
    // For "c:\games\game.exe" the pattern is "game.exe" and "games" is left to resolve. A path
    // such as "c:\games\" keeps all its components as directories and has no pattern.
    if (!parsed.ends_with_separator && !parsed.components.empty()) {
        pattern = std::move(parsed.components.back());
        parsed.components.pop_back();
    }

    internal::ResolvedDirectory directory;
    const Status status =
        internal::resolve_directory(parsed.drive, parsed.absolute, parsed.components, directory);
    if (status != Status::ok) return status;
    // Tested after the directory is resolved, so "c:\nowhere\" reports the missing directory and
    // not an empty search.
    if (pattern.empty()) return Status::no_more_files;

    std::vector<internal::ListedEntry> listed;
    // Components remain only below the drive's root, and only there are "." and ".." listed.
    if (!internal::list_directory(directory.host, !directory.components.empty(), listed)) {
        return Status::access_denied;
    }
    found = matching_entries(std::move(listed), pattern, attributes);
    if (found.empty()) return Status::no_more_files;
    host_directory = std::move(directory.host);
    return Status::ok;
}

}  // namespace

Status find_first(std::string_view path, std::uint8_t attributes, FindRecord& record) {
    // The record is cleared before anything can fail, so after a failed start it holds id 0 and
    // find_next ends at once.
    record = FindRecord{};
    std::vector<internal::ListedEntry> found;
    std::filesystem::path host_directory;
    if (const Status status = search(path, attributes, found, host_directory);
        status != Status::ok) {
        return status;
    }

    SearchTable& searches = table();
    // Reached only by a search that found something, so a failed one pushes no older search out.
    if (searches.searches.size() == KEPT_SEARCHES) searches.searches.pop_front();
    // When the 32-bit counter wraps to 0 it is stepped once more, as 0 means no search.
    const std::uint32_t id = ++searches.last_id == 0 ? ++searches.last_id : searches.last_id;
    searches.searches.push_back(Search{id, std::move(found)});

    fill_record(searches.searches.back().entries.front(), record);
    write_reserved(record, 0, id);
    // Entry 0 is given here, so find_next starts at index 1. The place lives in the record, so a
    // copy of the record goes on by itself.
    write_reserved(record, 4, 1);
    return Status::ok;
}

Status find_host_file(std::string_view path, std::filesystem::path& host) {
    std::vector<internal::ListedEntry> found;
    std::filesystem::path host_directory;
    // Wildcards are refused in the whole path, not only in its last component.
    if (internal::has_wildcards(path)) return Status::file_not_found;
    const Status status = search(path, 0, found, host_directory);
    if (status == Status::no_more_files) return Status::file_not_found;
    if (status != Status::ok) return status;
    // The path is built from the host name, since an alias in `name` does not exist on the host.
    host = host_directory / found.front().host_name;
    return Status::ok;
}

Status find_next(FindRecord& record) {
    const std::uint32_t id = read_reserved(record, 0);
    const std::uint32_t place = read_reserved(record, 4);
    if (id == 0) return Status::no_more_files;
    const std::deque<Search>& searches = table().searches;
    const auto search = std::find_if(searches.begin(), searches.end(),
                                     [id](const Search& kept) { return kept.id == id; });
    // `found` is never kept empty, but the place comes from the caller's record and is checked
    // before it is used as an index. At the end the record stays as it was, so further calls give
    // the same answer.
    if (search == searches.end() || place >= search->entries.size()) {
        return Status::no_more_files;
    }
    fill_record(search->entries[place], record);
    write_reserved(record, 4, place + 1);
    return Status::ok;
}

}  // namespace dos

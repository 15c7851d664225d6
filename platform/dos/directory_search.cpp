#include "platform/dos/directory_search.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/dos_name_resolver.h"
#include "base/dos_name_rule.h"
#include "base/short_names.h"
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

// The one entry that the name `name` (no wildcards) names in the host directory `directory`
// (base::find_host_name: the entry of exactly that host name when the name is a valid DOS
// name, else the entry whose DOS name it is); "." and ".." only in a subdirectory; never a
// hidden one. With `named_as_dos`, the entry's DOS name is worked out (from one reading of
// the directory's names); without, its name is left as its host name, and an exact name that
// exists is taken without reading the directory. One stat call for the entry named. Returns
// ok, no_more_files, or access_denied when the directory's names are needed and cannot be
// read.
Status find_named_entry(base::HostDirectory& directory, bool in_subdirectory,
                        const std::string& name, bool named_as_dos, internal::ListedEntry& entry) {
    if (name == "." || name == "..") {
        if (!in_subdirectory) return Status::no_more_files;
        entry = {name, name};
        return internal::describe_entry(directory.path() / name, entry) ? Status::ok
                                                                        : Status::no_more_files;
    }
    internal::ListedEntry described;
    std::optional<std::string> host_name =
        base::find_host_name(directory, name, [&](const std::filesystem::path& host) {
            return host.filename().string().front() != '.' &&
                   internal::describe_entry(host, described);
        });
    if (!host_name) {
        return directory.names() == nullptr ? Status::access_denied : Status::no_more_files;
    }
    entry = std::move(described);
    entry.name = *host_name;
    entry.host_name = std::move(*host_name);
    if (!named_as_dos) return Status::ok;
    const std::vector<std::string>* host_names = directory.names();
    if (host_names == nullptr) return Status::access_denied;
    const auto at = std::find(host_names->begin(), host_names->end(), entry.host_name);
    if (at != host_names->end()) {
        entry.name =
            base::dos_name_at(*host_names, static_cast<std::size_t>(at - host_names->begin()));
    }
    return Status::ok;
}

// The host directory that `path` names, found on the host; with `ends_in_name`, its last
// component (unless it ends with a separator) is taken off into `name` instead. Statuses as
// internal::resolve_directory, or those of a path that cannot be parsed.
Status resolve_path(std::string_view path, bool ends_in_name,
                    internal::ResolvedDirectory& directory, std::string& name) {
    internal::ParsedPath parsed;
    if (const Status status = internal::parse_path(path, parsed); status != Status::ok) {
        return status;
    }
    name.clear();
    if (ends_in_name && !parsed.ends_with_separator && !parsed.components.empty()) {
        name = std::move(parsed.components.back());
        parsed.components.pop_back();
    }
    return internal::resolve_directory(parsed.drive, parsed.absolute, parsed.components, directory);
}

// The entries that `path` finds, and the host directory searched; statuses as find_first.
// Without `named_as_dos` (an existence test of the host file) the DOS name of an entry found
// may be left as its host name.
Status search(std::string_view path, std::uint8_t attributes, bool named_as_dos,
              std::vector<internal::ListedEntry>& found, std::filesystem::path& host_directory) {
    internal::ResolvedDirectory directory;
    std::string pattern;
    if (const Status status = resolve_path(path, true, directory, pattern); status != Status::ok) {
        return status;
    }
    if (pattern.empty()) return Status::no_more_files;
    const bool in_subdirectory = !directory.components.empty();

    found.clear();
    if (internal::has_wildcards(pattern)) {
        std::vector<internal::ListedEntry> listed;
        if (!internal::list_directory(directory.host, in_subdirectory, pattern, listed)) {
            return Status::access_denied;
        }
        for (internal::ListedEntry& entry : listed) {
            if (wanted(entry, attributes)) found.push_back(std::move(entry));
        }
    } else {
        base::HostDirectory names(directory.host);
        internal::ListedEntry entry;
        const Status named = find_named_entry(names, in_subdirectory, pattern, named_as_dos, entry);
        if (named != Status::ok) return named;
        if (wanted(entry, attributes)) found.push_back(std::move(entry));
    }
    if (found.empty()) return Status::no_more_files;
    host_directory = std::move(directory.host);
    return Status::ok;
}

}  // namespace

Status find_first(std::string_view path, std::uint8_t attributes, FindRecord& record) {
    record = FindRecord{};
    std::vector<internal::ListedEntry> found;
    std::filesystem::path host_directory;
    if (const Status status = search(path, attributes, true, found, host_directory);
        status != Status::ok) {
        return status;
    }

    SearchTable& searches = table();
    if (searches.searches.size() == KEPT_SEARCHES) searches.searches.pop_front();
    const std::uint32_t id = ++searches.last_id == 0 ? ++searches.last_id : searches.last_id;
    searches.searches.push_back(Search{id, std::move(found)});

    fill_record(searches.searches.back().entries.front(), record);
    write_reserved(record, 0, id);
    write_reserved(record, 4, 1);
    return Status::ok;
}

Status find_host_file(std::string_view path, std::filesystem::path& host) {
    std::vector<internal::ListedEntry> found;
    std::filesystem::path host_directory;
    if (internal::has_wildcards(path)) return Status::file_not_found;
    const Status status = search(path, 0, false, found, host_directory);
    if (status == Status::no_more_files) return Status::file_not_found;
    if (status != Status::ok) return status;
    host = host_directory / found.front().host_name;
    return Status::ok;
}

Status find_host_file_among(std::string_view directory, const std::vector<std::string>& names,
                            std::filesystem::path& host) {
    internal::ResolvedDirectory resolved;
    std::string no_name;
    if (const Status status = resolve_path(directory, false, resolved, no_name);
        status != Status::ok) {
        return status;
    }
    const bool in_subdirectory = !resolved.components.empty();
    base::HostDirectory host_directory(resolved.host);
    Status status = Status::file_not_found;
    for (const std::string& name : names) {
        if (name.empty() || internal::has_wildcards(name)) continue;
        internal::ListedEntry entry;
        const Status named = find_named_entry(host_directory, in_subdirectory, name, false, entry);
        if (named == Status::ok && wanted(entry, 0)) {
            host = resolved.host / entry.host_name;
            return Status::ok;
        }
        if (named == Status::access_denied) status = named;
    }
    return status;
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

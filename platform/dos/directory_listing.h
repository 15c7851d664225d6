// A host directory as DOS would list it: the entries a search may return, each with its DOS
// attribute, packed time and date, size and DOS name (base/short_names.h: the host name when
// it is a valid 8.3 name, else a short alias). Names beginning with "." are hidden and never
// listed; "." and ".." head the list of a subdirectory. DOS gives a directory's entries in
// the order they lie on the disk; a host directory has no such order, so the listing is
// sorted by DOS name (see comes_before in base/short_names.h). The names come from one
// reading of the directory; only the entries a caller wants are looked at, one stat each.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/find_record.h"

namespace dos::internal {

struct ListedEntry {
    std::string name;            // the DOS name: the host's name, its case kept, or an alias
    std::string host_name;       // the name on the host
    std::uint8_t attribute = 0;  // directory 10h alone; regular file 20h; anything else 04h
    std::uint16_t time = 0;      // hours << 11 | minutes << 5 | seconds / 2, local time
    std::uint16_t date = 0;      // (year - 1980) << 9 | month << 5 | day
    std::uint32_t size = 0;      // 0 for a directory; FFFFFFFFh for a larger file
};

// Lists the entries of the host directory `directory` whose DOS names match the wildcard
// pattern `pattern` (dos_name.h) into `entries` (replacing what it held), with "." and ".."
// first when `in_subdirectory` (and they match). Returns false, `entries` empty, when the
// directory cannot be read.
bool list_directory(const std::filesystem::path& directory, bool in_subdirectory,
                    std::string_view pattern, std::vector<ListedEntry>& entries);

// Fills the attribute, time, date and size of `entry` from the host entry `host` (a symbolic
// link followed), with one stat call; false, `entry` unchanged, when it does not exist.
bool describe_entry(const std::filesystem::path& host, ListedEntry& entry);

}  // namespace dos::internal

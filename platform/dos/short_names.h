// The DOS name of every entry of one host directory. A host name that is a valid DOS 8.3 name
// stands as it is (its case kept); of names that differ only in case the first in listing
// order stands and the others get aliases. Every other name gets a short alias, numbered in
// the byte order of the host names whose aliases differ only in their number, skipping
// aliases that a standing name (or an earlier alias) already holds, so that the DOS names of
// a directory differ from each other without regard to case, and stay the same while the
// directory's names do not change. Hidden names (beginning with ".") get aliases too: they
// are kept out of listings, but a current directory below one must have a DOS name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dos::internal {

// The listing order: names compared with ASCII letters folded together, then byte by byte,
// so that the order is the same on every host.
bool comes_before(std::string_view a, std::string_view b);

// Every name of the host directory `directory` but "." and "..", hidden ones included, in
// the host's order. False, `names` empty, when the directory cannot be read.
bool read_host_names(const std::filesystem::path& directory, std::vector<std::string>& names);

// The DOS names of `host_names` (all the names of one directory, in any order), in the same
// order.
std::vector<std::string> dos_names(const std::vector<std::string>& host_names);

// The DOS name of the entry `host_name` of the host directory `directory`; the host name
// itself when the directory cannot be read or holds no such entry.
std::string dos_name_of(const std::filesystem::path& directory, const std::string& host_name);

}  // namespace dos::internal

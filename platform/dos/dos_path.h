// DOS paths ("c:\games\game.exe", "..\tools", "\") taken apart and found on the host one
// component at a time by base/dos_name_resolver.h: a component that is a valid DOS name
// names the host entry of exactly that name when there is one, else the entry whose DOS name
// (base/short_names.h: the name itself, or its alias) it is without regard to case. "."
// stays and ".." goes up; the root has no "..". Hidden names are found by their aliases
// too: they are only kept out of listings. In a host directory that cannot be listed, where
// no aliases can be given, only the exact host name reaches an entry.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/drive_table.h"
#include "platform/dos/status.h"

namespace dos::internal {

struct ParsedPath {
    int drive = 0;          // 1 = A: the drive named, or the current drive
    bool absolute = false;  // the path starts at the root ('\' or '/' after the drive)
    std::vector<std::string> components;  // empty components left out
    bool ends_with_separator = false;
};

// Takes `path` apart; '\' and '/' both separate. Returns invalid_drive when it names a drive
// that is not mapped (or a drive prefix that is no letter).
Status parse_path(std::string_view path, ParsedPath& parsed);

enum class EntryKind { directory, file, any };

// The host name, in `host_directory`, of the entry that `name` names (exact match first,
// then its DOS name without regard to case) and that is of `kind`; nullopt when there is
// none.
std::optional<std::string> find_host_name(const std::filesystem::path& host_directory,
                                          std::string_view name, EntryKind kind);

struct ResolvedDirectory {
    int drive = 0;
    std::vector<std::string> components;  // host names below the drive's root
    std::filesystem::path host;           // the host directory
};

// Walks the directories `components` (each must be a directory; no wildcards) from the
// root of `drive` or, when not `absolute`, from its current directory. Returns ok,
// path_not_found, invalid_drive, or critical_error (after the installed handler has run)
// when the drive's host directory is missing or unreadable.
Status resolve_directory(int drive, bool absolute, const std::vector<std::string>& components,
                         ResolvedDirectory& resolved);

}  // namespace dos::internal

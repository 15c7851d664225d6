// Deleting and renaming files (DOS functions 41h and 56h) named by DOS paths, which are
// found on the host without regard to case, by their DOS names or aliases, like every path of
// the layer.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/dos/status.h"

namespace dos {

// Deletes the file that `path` names. Returns ok; file_not_found when there is no such file
// (wildcards are not taken); path_not_found or invalid_drive for its directory or drive;
// access_denied for a directory or when the host refuses; critical_error when the drive's
// host directory is missing or unreadable (the installed handler has run).
Status delete_file(std::string_view path);

// Renames the file or directory `from` to `to`, which may name another directory of the same
// drive; the new name is taken as written. Returns ok; file_not_found when `from` names
// nothing; path_not_found for a directory of either path that is not there, or a new name
// that is no valid DOS 8.3 name (empty, wildcards, too long, a blank); access_denied when
// `to` already exists (an entry whose DOS name differs only in case counts, unless it is
// `from` itself) or the host refuses; not_same_device when `to` names another drive;
// invalid_drive; critical_error as above. An entry that appears under the new name while the
// rename is under way is never replaced (access_denied).
Status rename_file(std::string_view from, std::string_view to);

namespace internal {

// Moves the host entry `from` to `to` unless `to` exists: renameat2 with RENAME_NOREPLACE, or
// a link and an unlink where the file system lacks it. ok, or access_denied.
Status move_without_replacing(const std::filesystem::path& from, const std::filesystem::path& to);
// The link and unlink alone.
Status move_by_link(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace internal

}  // namespace dos

// The current directory of a drive, read and changed as DOS does it (functions 47h and 3Bh).
// The directory's components are the host's names as found, so going back to a directory
// that was read finds that very directory again.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/status.h"

namespace dos {

// The current drive's current directory as DOS gives it: upper-case drive letter, colon,
// backslash, path ("C:\games\arcade"; "C:\" at a root). Never fails.
std::string current_directory();

// Makes `path` the current directory of the drive it names ("d:\tools"), or of the current
// drive: absolute ("\games"), relative ("games\arcade", "..") to that drive's current
// directory. The host working directory follows when the drive is the current one. Returns
// ok; path_not_found for an empty path, a component that is no directory, ".." at the root
// or wildcards; invalid_drive; critical_error when the drive's host directory is missing or
// unreadable (the installed handler has run). On failure nothing changes.
Status change_directory(std::string_view path);

}  // namespace dos

// The current directory of a drive, read and changed as DOS does it (functions 47h and 3Bh).
// The layer keeps the directory's components as the host's names; it shows each under its
// DOS name (the host name when it is a valid 8.3 name, else its alias), which leads back to
// that very directory while the names beside it do not change.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/status.h"

namespace dos {

// The current drive's current directory as DOS gives it: upper-case drive letter, colon,
// backslash, path of DOS names ("C:\games\PRO~ZFSG"; "C:\" at a root). A component whose
// parent cannot be listed is shown under its host name. Never fails.
std::string current_directory();

// Makes `path` the current directory of the drive it names ("d:\tools"), or of the current
// drive: absolute ("\games"), relative ("games\arcade", "..") to that drive's current
// directory. The host working directory follows when the drive is the current one. Returns
// ok; path_not_found for an empty path, a component that is no directory, ".." at the root
// or wildcards; invalid_drive; critical_error when the drive's host directory is missing or
// unreadable (the installed handler has run). On failure nothing changes.
Status change_directory(std::string_view path);

}  // namespace dos

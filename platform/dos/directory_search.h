// Find first and find next (DOS functions 4Eh and 4Fh): the entries of one directory whose
// names match a pattern, one at a time, in a find record the caller owns. The entries are
// taken when the search starts; the record holds the search's place.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dos/find_record.h"
#include "platform/dos/status.h"

namespace dos {

// Starts a search of the directory that `path` names ("*.*", "c:\games\game.exe",
// "orbikdat.cfg" in the current directory) for the entries whose name matches its last
// component (see matches_pattern in dos_name.h). The search returns normal files, and
// directories, hidden and system entries only when `attributes` holds their bit: attribute 0
// is an existence test of a file; 10h lists files and directories. A name without
// wildcards finds at most one entry, the exact name before one that differs only in case.
// Fills `record` with the first entry and returns ok; no_more_files when nothing matches
// (then `record` stands for no search); path_not_found or invalid_drive for a directory or
// drive that is not there; access_denied when the host will not list the directory;
// critical_error when the drive's host directory is missing or unreadable (the installed
// handler has run).
Status find_first(std::string_view path, std::uint8_t attributes, FindRecord& record);

// Fills `record` with the next entry of its search and returns ok, or no_more_files at the
// end (also for a record that stands for no search, or for one of the oldest searches once
// 32 newer ones have started: the layer keeps only the 32 most recent).
Status find_next(FindRecord& record);

}  // namespace dos

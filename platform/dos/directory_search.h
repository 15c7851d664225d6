// Find first and find next (DOS functions 4Eh and 4Fh): the entries of one directory whose
// names match a pattern, one at a time, in a find record the caller owns. The entries are
// taken when the search starts; the record holds the search's place. Entries are found and
// given under their DOS names (the host name when it is a valid 8.3 name, else its alias).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/find_record.h"
#include "platform/dos/status.h"

namespace dos {

// Starts a search of the directory that `path` names ("*.*", "c:\games\game.exe",
// "orbikdat.cfg" in the current directory) for the entries whose name matches its last
// component (see matches_pattern in dos_name.h). The search returns normal files, and
// directories, hidden and system entries only when `attributes` holds their bit: attribute 0
// is an existence test of a file; 10h lists files and directories. A name without
// wildcards finds at most one entry: the one of exactly that host name when the name is a
// valid DOS name, else the one whose DOS name it is without regard to case; it is found from
// one reading of the directory's names and stat-ed alone. A pattern with wildcards stats only
// the entries whose DOS names match it.
// Fills `record` with the first entry and returns ok; no_more_files when nothing matches
// (then `record` stands for no search); path_not_found or invalid_drive for a directory or
// drive that is not there; access_denied when the host will not list the directory;
// critical_error when the drive's host directory is missing or unreadable (the installed
// handler has run).
Status find_first(std::string_view path, std::uint8_t attributes, FindRecord& record);

// The host side of an existence test: sets `host` to the host path of the file that `path`
// (no wildcards) names, the one find_first with attribute 0 would find, and returns ok;
// file_not_found when there is none, else the statuses of find_first. A name that is the
// exact host name of a file costs one stat, without reading its directory (so it is found
// also where the directory cannot be listed); any other name reads the directory's names.
Status find_host_file(std::string_view path, std::filesystem::path& host);

// find_host_file for each of `names` in turn in the one DOS directory `directory` ("d:\games";
// "" the current drive's current directory): sets `host` to the host file of the first name
// that names one, and returns ok. The directory is found once
// and its names read at most once, whatever the number of names. file_not_found when none
// names a file (access_denied when the directory's names were needed and cannot be read),
// else the statuses of find_host_file for the directory.
Status find_host_file_among(std::string_view directory, const std::vector<std::string>& names,
                            std::filesystem::path& host);

// Fills `record` with the next entry of its search and returns ok, or no_more_files at the
// end (also for a record that stands for no search, or for one of the oldest searches once
// 32 newer ones have started: the layer keeps only the 32 most recent).
Status find_next(FindRecord& record);

}  // namespace dos

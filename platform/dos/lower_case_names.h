// DOS names and paths in lower case where the lower case still names the same host entries.
// DOS folds case, so "C:\GAMES\GAME.EXE" and "c:\games\game.exe" are one path there; on a
// host whose names are case-sensitive a component names the host entry of exactly its name
// first (dos_path.h), so with "Games" beside "games" the lower-cased "games" names the other
// folder. These give the lower case wherever it names what the DOS name names, and keep the
// DOS name as given where it would name another entry or none: a stored path made from them
// leads back to the entries it was made from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// `path` ("C:\GAMES\Games\GAME~1.EXE", as current_directory gives it or with a file name
// behind it) with its drive letter in lower case and each component in lower case where that
// names the same host entry as the component, as it stands where it would name another or
// none ("c:\games\Games\game~1.exe" beside a folder "games"). A component that names nothing,
// and everything behind it, stays as given; so does a path on a drive that is not mapped or
// not ready (no critical error is met). Only the case of letters changes: the result has the
// length and separators of `path`.
std::string lower_case_path(std::string_view path);

// The lower-case forms of `names`, the DOS names of entries of the DOS directory `directory`
// as a search of it gives them, in the same order: each name in lower case where that names
// the same host entry, else as given. Reads the directory's names once (for a whole listing),
// and looks further only at a name whose lower case is another entry's host name. All names
// stay as given when the directory cannot be found.
std::vector<std::string> lower_case_names(std::string_view directory,
                                          const std::vector<std::string>& names);

}  // namespace dos

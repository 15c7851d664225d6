// Resource definitions into a storage file and back: the windows in "~UIW_WINDOW", the button
// bitmaps in "~UI_BITMAP" and the icon images in "~UI_ICON". Paths are host paths, taken as they
// stand.
#pragma once

#include <string>
#include <vector>

#include "tools/resource_definitions.h"

// Removes an older output at `path` after a failure, so that a build cannot take it for a
// current one; a directory of that name is no output and stays.
void RemoveStaleOutput(const std::string& path);

// Writes `definitions` as the storage file `path`. The file is written beside `path` under a
// temporary name (with the storage's working copy), read back and compared with `definitions`,
// and only then renamed to `path`. On failure `error` says why and nothing is left at `path`
// (an older file is removed too, so that a build cannot take it for a current one) or beside it.
// The file is synced and its directory too before the result is true.
bool WriteResourceFile(const ResourceDefinitions& definitions, const std::string& path,
                       std::string& error);

// Reads every window, bitmap and icon of the storage file `path`. False with `error` saying what
// failed and where when the file cannot be opened, is no storage file, or is damaged: an entry,
// an inode or a record that cannot be read, or a record that does not read whole (a text over
// its maximum, bytes after its end). What the definitions cannot hold (other directories, objects
// of other classes, names the programs cannot open) is left out with a line in `notes`.
bool ReadResourceFile(const std::string& path, ResourceDefinitions& definitions, std::string& error,
                      std::vector<std::string>* notes = nullptr);

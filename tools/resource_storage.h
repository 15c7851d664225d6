// Resource definitions into a storage file and back: the windows in "~UIW_WINDOW", the button
// bitmaps in "~UI_BITMAP" and the icon images in "~UI_ICON".
#pragma once

#include <string>

#include "tools/resource_definitions.h"

// Writes `definitions` as the storage file `path`, replacing it only once the whole file is
// written: on failure `error` says why and no file is left at `path` (an older one stays).
bool WriteResourceFile(const ResourceDefinitions& definitions, const std::string& path,
                       std::string& error);

// Reads every window, bitmap and icon of the storage file `path`. False with `error` when the
// file is no storage or an object cannot be read.
bool ReadResourceFile(const std::string& path, ResourceDefinitions& definitions,
                      std::string& error);

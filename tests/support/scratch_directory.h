// Scratch directories for tests: fresh, empty, under the system's temporary directory, and
// removed when the process that made them ends, so that a run leaves nothing behind.
#pragma once

#include <filesystem>
#include <string>

namespace support {

// A fresh empty directory named by the first two letters or digits of `name` and six random
// characters, directly in the temporary directory: a valid DOS name, which the DOS layer shows
// as it stands (an alias would shift as directories come and go beside it). The process that
// made it removes it when it exits; a forked child leaves its parent's alone. Throws a
// filesystem_error when none can be made.
std::filesystem::path ScratchDirectory(const std::string& name);

// The same, directly in `parent` instead of the temporary directory.
std::filesystem::path ScratchDirectoryIn(const std::filesystem::path& parent,
                                         const std::string& name);

// Removes `directory` now, with what is inside, after giving its owner back the rights a test
// may have taken away; errors are ignored.
void RemoveScratchDirectory(const std::filesystem::path& directory);

// Keeps a directory ScratchDirectory made past the process's end and says where on stderr:
// a failed case's files, for inspection.
void KeepScratchDirectory(const std::filesystem::path& directory);

}  // namespace support

// The settings file orbik finds after a launch: the default record with the opening window
// already shown (opener flag "I"), so that no opening window takes the keys or the first frame
// of a timing. For the whole-process benchmarks of the menu program.
#pragma once

#include <filesystem>

namespace bench {

// Writes `directory`'s orbiksys.cfg afresh (a file there is replaced) with that record; false
// when it cannot be written.
bool write_after_launch_settings(const std::filesystem::path& directory);

}  // namespace bench

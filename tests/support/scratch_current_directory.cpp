/*
 * Switches the whole process into a scratch directory for an object's lifetime, then back.
 */
#include "tests/support/scratch_current_directory.h"

#include "tests/support/scratch_directory.h"

namespace support {

ScratchCurrentDirectory::ScratchCurrentDirectory(const std::string& name)
    : previous_(std::filesystem::current_path()), path_(ScratchDirectory(name)) {
    std::filesystem::current_path(path_);
}

ScratchCurrentDirectory::~ScratchCurrentDirectory() {
    std::error_code ignored;
    // Leave before the removal; the error_code form does not throw on failure.
    std::filesystem::current_path(previous_, ignored);
    RemoveScratchDirectory(path_);
}

}  // namespace support

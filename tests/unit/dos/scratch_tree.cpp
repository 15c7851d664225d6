/*
 * Builds the tree and the state directory side by side under one scratch directory, then points
 * the DOS layer at them. The helpers write straight to the host, so preparing a test doesn't
 * depend on the DOS calls it checks.
 */
#include "scratch_tree.h"

#include <fstream>
#include <string>

#include "platform/dos/critical_error.h"
#include "platform/dos/drive_table.h"
#include "tests/support/scratch_directory.h"

namespace dos_test {

namespace fs = std::filesystem;

void ScratchTree::SetUp() {
    started_in_ = fs::current_path();
    // Symlinks are resolved because tests compare paths under root with fs::current_path().
    scratch_ = fs::canonical(support::ScratchDirectory("dos"));
    root = scratch_ / "drive-d";
    state_home = scratch_ / "state";
    fs::create_directories(root);
    fs::create_directories(state_home);
    setenv("XDG_STATE_HOME", state_home.c_str(), 1);
    unsetenv("ORBIK_DRIVES");
    dos::set_critical_error_handler(nullptr);
    dos::reset_drive_table();
    ASSERT_EQ(dos::map_drive('D', root), dos::Status::ok);
}

void ScratchTree::TearDown() {
    // Leaves the tree before it is removed.
    fs::current_path(started_in_);
    dos::reset_drive_table();
    dos::set_critical_error_handler(nullptr);
    support::RemoveScratchDirectory(scratch_);
}

void ScratchTree::make_directory(std::string_view relative) {
    fs::create_directories(root / relative);
}

void ScratchTree::make_file(std::string_view relative, std::string_view content) {
    const fs::path file = root / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

}  // namespace dos_test

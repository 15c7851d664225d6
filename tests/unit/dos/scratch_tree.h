// A scratch directory tree for the DOS layer's tests, mapped as drive D:. Each test gets a
// fresh tree, its own XDG state directory (so no test touches the user's clock offset), no
// critical-error handler, and a fresh drive table; the host working directory and the
// table are put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace dos_test {

inline constexpr int DRIVE_D = 4;

class ScratchTree : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the directory `relative` (and those above it) under the tree's root.
    void make_directory(std::string_view relative);
    // Writes `content` to the file `relative` under the tree's root.
    void make_file(std::string_view relative, std::string_view content = "");

    std::filesystem::path root;        // mapped as D:
    std::filesystem::path state_home;  // XDG_STATE_HOME of the test

private:
    std::filesystem::path scratch_;
    std::filesystem::path started_in_;
};

}  // namespace dos_test

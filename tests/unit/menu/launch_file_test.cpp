#include "menu/launch_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/host_sync_watch.h"
#include "tests/support/scratch_directory.h"

namespace {

class LaunchFile : public testing::Test {
protected:
    void SetUp() override {
        started_in_ = std::filesystem::current_path();
        directory_ = support::ScratchDirectory("launch");
        std::filesystem::current_path(directory_);
    }
    void TearDown() override {
        std::filesystem::current_path(started_in_);
        support::RemoveScratchDirectory(directory_);
    }
    // A missing file reads as an empty string. Binary mode keeps each CR LF as written, so the
    // line endings can be compared.
    static std::string read(const char* name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path directory_;

private:
    std::filesystem::path started_in_;
};

TEST_F(LaunchFile, EveryLineEndsWithCrLfAndAnEarlierFileIsReplacedWhole) {
    std::ofstream(LAUNCH_FILE_NAME) << "@echo off\r\nan earlier and longer launch.exe\r\n";
    const std::string lines[] = {"@echo off", "c:", "cd\\games", "game.exe "};
    ASSERT_TRUE(write_launch_file(launch_file_text(lines)));
    EXPECT_EQ(read(LAUNCH_FILE_NAME), "@echo off\r\nc:\r\ncd\\games\r\ngame.exe \r\n");
    EXPECT_FALSE(std::filesystem::exists(LAUNCH_TEMP_FILE_NAME));
}

TEST_F(LaunchFile, AFailureLeavesTheEarlierFileAndNoTemporaryFile) {
    const std::string lines[] = {"@echo off", "ocfg4.exe"};
    // The temporary file cannot be created where a directory stands.
    std::ofstream(LAUNCH_FILE_NAME) << "old";
    std::filesystem::create_directory(LAUNCH_TEMP_FILE_NAME);
    EXPECT_FALSE(write_launch_file(launch_file_text(lines)));
    EXPECT_EQ(read(LAUNCH_FILE_NAME), "old");
    std::filesystem::remove(LAUNCH_TEMP_FILE_NAME);

    // The rename fails onto a directory that holds something: the temporary file goes.
    std::filesystem::remove(LAUNCH_FILE_NAME);
    std::filesystem::create_directories(std::string(LAUNCH_FILE_NAME) + "/inside");
    EXPECT_FALSE(write_launch_file(launch_file_text(lines)));
    EXPECT_TRUE(std::filesystem::is_directory(LAUNCH_FILE_NAME));
    EXPECT_FALSE(std::filesystem::exists(LAUNCH_TEMP_FILE_NAME));
}

// A temporary file left under the name, or a symlink there to another file, is removed, never
// written through; the batch file is created owner-only, whatever the umask.
TEST_F(LaunchFile, TheTemporaryFileIsPrivateAndNeverFollowed) {
    const std::string lines[] = {"@echo off", "command.com"};
    std::ofstream("victim") << "keep";
    std::filesystem::permissions("victim", std::filesystem::perms(0644));
    for (const bool as_link : {true, false}) {
        SCOPED_TRACE(as_link ? "symlink" : "stale file");
        if (as_link) {
            std::filesystem::create_symlink("victim", LAUNCH_TEMP_FILE_NAME);
        } else {
            std::ofstream(LAUNCH_TEMP_FILE_NAME) << "stale";
        }
        const mode_t mask = ::umask(0);
        EXPECT_TRUE(write_launch_file(launch_file_text(lines)));
        ::umask(mask);
        EXPECT_EQ(read("victim"), "keep");
        EXPECT_EQ(std::filesystem::status("victim").permissions(), std::filesystem::perms(0644));
        EXPECT_EQ(read(LAUNCH_FILE_NAME), "@echo off\r\ncommand.com\r\n");
        EXPECT_EQ(std::filesystem::status(LAUNCH_FILE_NAME).permissions(),
                  std::filesystem::perms(0600));
        EXPECT_FALSE(
            std::filesystem::exists(std::filesystem::symlink_status(LAUNCH_TEMP_FILE_NAME)));
    }
}

// A launch file reported written survives a power cut right afterwards: its bytes were synced
// before the rename, and the rename was synced with the directory.
TEST_F(LaunchFile, AWrittenLaunchFileSurvivesAPowerCut) {
    std::ofstream(LAUNCH_FILE_NAME) << "@echo off\r\nold.exe\r\n";
    const support::HostSyncWatch watch(directory_);
    const std::string lines[] = {"@echo off", "c:", "cd\\games", "game.exe "};
    ASSERT_TRUE(write_launch_file(launch_file_text(lines)));
    EXPECT_EQ(watch.after_power_cut(LAUNCH_FILE_NAME),
              "@echo off\r\nc:\r\ncd\\games\r\ngame.exe \r\n");
}

}  // namespace

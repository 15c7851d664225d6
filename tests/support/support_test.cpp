// The test support itself: a case in a child ends with its own code or signal and hands back
// its output in order; a scratch directory has a DOS name and goes, locked folders and all;
// a screenshot that cannot be read gives no colour; a child that obeys file permissions is
// kept out by them, as root too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/obey_file_permissions.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/screenshot_image.h"

namespace {

namespace fs = std::filesystem;

TEST(RunInChild, GivesTheChildsEnd) {
    struct Case {
        const char* name;
        int (*body)();
        int exitCode;
        int signal;
        std::string output;
    };
    const Case cases[] = {
        {"a return", [] { return 7; }, 7, 0, ""},
        {"stdout then stderr, in order",
         [] {
             std::printf("out ");
             std::fflush(stdout);
             std::fprintf(stderr, "err");
             return 0;
         },
         0, 0, "out err"},
        {"unflushed output at the end",
         [] {
             std::printf("kept");
             return 0;
         },
         0, 0, "kept"},
        {"std::exit", []() -> int { std::exit(3); }, 3, 0, ""},
        {"a signal",
         []() -> int {
             raise(SIGTERM);
             return 0;
         },
         -1, SIGTERM, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const support::ChildEnd end = support::RunInChild(c.body);
        EXPECT_EQ(end.error, "");
        EXPECT_EQ(end.exitCode, c.exitCode);
        EXPECT_EQ(end.signal, c.signal);
        EXPECT_EQ(end.output, c.output);
    }
}

TEST(ScratchDirectory, HasADosNameAndIsRemovedWithLockedFolders) {
    const fs::path directory = support::ScratchDirectory("a-b_cdef");
    // Equivalent, not equal: TMPDIR may end in a slash.
    EXPECT_TRUE(fs::equivalent(directory.parent_path(), fs::temp_directory_path()));
    const std::string name = directory.filename().string();
    EXPECT_EQ(name.size(), 8u);
    EXPECT_EQ(name.substr(0, 2), "ab");
    EXPECT_TRUE(fs::is_empty(directory));

    fs::create_directories(directory / "locked" / "inner");
    std::ofstream(directory / "locked" / "inner" / "file") << "x";
    fs::permissions(directory / "locked" / "inner", fs::perms::none);
    fs::permissions(directory / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    support::RemoveScratchDirectory(directory);
    EXPECT_FALSE(fs::exists(directory));
}

TEST(ReadScreenshot, AFileThatIsNoPngGivesNothing) {
    const fs::path directory = support::ScratchDirectory("shot");
    std::ofstream(directory / "not.png") << "no picture";
    EXPECT_FALSE(support::ReadScreenshot(directory / "not.png"));
    EXPECT_FALSE(support::ReadScreenshot(directory / "missing.png"));
    EXPECT_EQ(support::VgaColorAt(directory / "not.png", 0, 0), -1);
}

// What its owner may only read, or not even enter, stays so for a child that obeys file
// permissions, whoever runs the test (as root each would succeed).
TEST(ObeyFilePermissions, KeepsTheChildOutOfWhatItsOwnerMayNotWrite) {
    const fs::path directory = support::ScratchDirectory("obey");
    const fs::path only_read = directory / "read-only";
    const fs::path closed = directory / "closed";
    fs::create_directories(only_read);
    fs::create_directories(closed);
    std::ofstream(only_read / "file") << "x";
    fs::permissions(only_read / "file", fs::perms::owner_read);
    fs::permissions(only_read, fs::perms::owner_read | fs::perms::owner_exec);
    fs::permissions(closed, fs::perms::none);
    struct Case {
        const char* name;
        bool (*refused)(const fs::path& directory);
    };
    const Case cases[] = {
        {"writing a read-only file",
         [](const fs::path& d) {
             return open((d / "read-only" / "file").c_str(), O_WRONLY) < 0 && errno == EACCES;
         }},
        {"access() asked for writing",
         [](const fs::path& d) { return access((d / "read-only" / "file").c_str(), W_OK) != 0; }},
        {"making a file in a read-only directory",
         [](const fs::path& d) {
             return open((d / "read-only" / "new").c_str(), O_WRONLY | O_CREAT, 0644) < 0 &&
                    errno == EACCES;
         }},
        {"listing a directory no one may read",
         [](const fs::path& d) {
             std::error_code error;
             fs::directory_iterator listing(d / "closed", error);
             return error == std::errc::permission_denied;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const support::ChildEnd end = support::RunInChild([&] {
            if (!support::ObeyFilePermissions()) return 2;
            return c.refused(directory) ? 0 : 1;
        });
        EXPECT_EQ(end.exitCode, 0) << "1: allowed, 2: the rights could not be given up";
    }
    support::RemoveScratchDirectory(directory);
}

}  // namespace

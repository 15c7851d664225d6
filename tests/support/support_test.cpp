// The test support itself: a case in a child ends with its own code or signal and hands back
// its output in order; a scratch directory has a DOS name and goes, locked folders and all;
// a screenshot that cannot be read gives no colour.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/child_process.h"
#include "tests/support/ordinary_user.h"
#include "tests/support/permissions_bind.h"
#include "tests/support/scratch_directory.h"
#include "tests/support/screenshot_image.h"

namespace {

namespace fs = std::filesystem;

// The bodies capture nothing, so they convert to plain function pointers and fit in a table. Each
// row forks its own child, which lets one row exit or die by a signal without ending the test
// program.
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
             // stdout is buffered when it goes to a file and stderr is not: without this flush
             // "err" would reach the file before "out ".
             std::fflush(stdout);
             std::fprintf(stderr, "err");
             return 0;
         },
         0, 0, "out err"},
        {"unflushed output at the end",
         [] {
             // Neither a newline nor a flush follows: the text arrives because the child's streams
             // are flushed before _exit, which drops what is still buffered.
             std::printf("kept");
             return 0;
         },
         0, 0, "kept"},
        {"std::exit", []() -> int { std::exit(3); }, 3, 0, ""},
        {"a signal",
         []() -> int {
             // The signal ends the child here, so the 0 below is not returned and the exit code
             // stays -1.
             raise(SIGTERM);
             return 0;
         },
         -1, SIGTERM, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const support::ChildEnd end = support::RunInChild(c.body);
        // An exit code of -1 also stands for a child that never started; the empty error tells the
        // two apart.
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

// Permissions bind in the child, whoever runs the tests; the scratch directory is the user's,
// and the child cannot take root's rights back.
TEST(RunAsOrdinaryUser, PermissionsBindInTheChild) {
    const fs::path directory = support::OrdinaryUserScratchDirectory("user");
    const support::UserIds user = support::OrdinaryUser();
    EXPECT_NE(user.uid, 0u);
    struct stat info {};
    ASSERT_EQ(stat(directory.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, user.uid);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    const support::ChildEnd end = support::RunAsOrdinaryUser([&] {
        const fs::path sealed = directory / "sealed";
        std::ofstream(directory / "mine") << "x";
        fs::create_directory(sealed);
        std::ofstream(sealed / "inside") << "x";
        fs::permissions(sealed, fs::perms::owner_write | fs::perms::owner_exec);
        fs::permissions(directory / "mine", fs::perms::none);
        int faults = 0;
        if (getuid() != user.uid || geteuid() != user.uid || getegid() != user.gid) faults |= 1;
        if (opendir(sealed.c_str()) != nullptr) faults |= 2;  // the case ends with the child
        if (std::ifstream(directory / "mine")) faults |= 4;
        if (!std::ifstream(sealed / "inside")) faults |= 8;  // reached by its exact name
        if (setuid(0) == 0) faults |= 16;
        return faults;
    });
    EXPECT_EQ(end.error, "");
    EXPECT_EQ(end.exitCode, 0) << end.output;
    support::RemoveScratchDirectory(directory);
    EXPECT_FALSE(fs::exists(directory));
}

// Within the guard a folder without its read bit cannot be listed but is searched, also by a
// forked child, whoever runs the tests; after it the process has its rights back.
TEST(PermissionsBind, AFolderWithoutItsReadBitCannotBeListed) {
    const fs::path directory = support::ScratchDirectory("bind");
    const fs::path sealed = directory / "sealed";
    fs::create_directory(sealed);
    std::ofstream(sealed / "inside") << "x";
    fs::permissions(sealed, fs::perms::owner_write | fs::perms::owner_exec);
    const auto listed = [&] {
        DIR* listing = opendir(sealed.c_str());
        if (listing != nullptr) closedir(listing);
        return listing != nullptr;
    };
    const bool listed_before = listed();
    {
        const support::PermissionsBind bind;
        EXPECT_FALSE(listed());
        EXPECT_TRUE(std::ifstream(sealed / "inside"));  // reached by its exact name
        const support::ChildEnd end = support::RunInChild([&] { return listed() ? 1 : 0; });
        EXPECT_EQ(end.exitCode, 0);
    }
    EXPECT_EQ(listed(), listed_before);
    support::RemoveScratchDirectory(directory);
}

// Within the guard what its owner may only read stays so, also for a forked child, whoever
// runs the tests (as root each write would succeed).
TEST(PermissionsBind, WhatItsOwnerMayOnlyReadTakesNoWrite) {
    const fs::path directory = support::ScratchDirectory("bind");
    const fs::path only_read = directory / "read-only";
    fs::create_directory(only_read);
    std::ofstream(only_read / "file") << "x";
    fs::permissions(only_read / "file", fs::perms::owner_read);
    fs::permissions(only_read, fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        const char* what;
        fs::path path;
        int flags;
    };
    const Case cases[] = {
        {"writing a read-only file", only_read / "file", O_WRONLY},
        {"making a file in a read-only folder", only_read / "new", O_WRONLY | O_CREAT},
    };
    const support::PermissionsBind bind;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const support::ChildEnd end = support::RunInChild([&] {
            const int fd = open(c.path.c_str(), c.flags, 0644);
            if (fd >= 0) close(fd);
            return fd < 0 && errno == EACCES ? 0 : 1;
        });
        EXPECT_EQ(end.exitCode, 0) << "1: allowed";
    }
    support::RemoveScratchDirectory(directory);
}

// The text file fails when its header is read and the missing one when it is opened; both end as
// nullopt, which VgaColorAt turns into -1. The directory goes when the process exits.
TEST(ReadScreenshot, AFileThatIsNoPngGivesNothing) {
    const fs::path directory = support::ScratchDirectory("shot");
    std::ofstream(directory / "not.png") << "no picture";
    EXPECT_FALSE(support::ReadScreenshot(directory / "not.png"));
    EXPECT_FALSE(support::ReadScreenshot(directory / "missing.png"));
    EXPECT_EQ(support::VgaColorAt(directory / "not.png", 0, 0), -1);
}

}  // namespace

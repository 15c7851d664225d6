// A drive whose host directory is missing or unreadable: requests on it meet the critical
// error, which runs the installed handler and fails the request, as an empty floppy drive
// does on DOS.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/critical_error.h"
#include "platform/dos/current_directory.h"
#include "platform/dos/directory_search.h"
#include "platform/dos/drive_table.h"
#include "platform/dos/file_operations.h"
#include "scratch_tree.h"
#include "tests/support/child_process.h"
#include "tests/support/permissions_bind.h"

namespace dos_test {
namespace {

namespace fs = std::filesystem;
using dos::Status;

int handler_calls = 0;
std::uint16_t critical_error_flag = 0;

// What the programs install: it sets their flag; returning is the hard-error return.
void set_flag() {
    ++handler_calls;
    critical_error_flag = 1;
}

constexpr int DRIVE_A = 1;

class CriticalErrorTest : public ScratchTree {
protected:
    void SetUp() override {
        ScratchTree::SetUp();
        handler_calls = 0;
        critical_error_flag = 0;
        make_file("GAME.EXE");
        ASSERT_EQ(dos::map_drive('A', root / "no-disk"), Status::ok);
        dos::set_critical_error_handler(set_flag);
    }
};

struct Request {
    const char* name;
    std::function<Status()> run;
};

const std::vector<Request>& requests_on_drive_a() {
    static const std::vector<Request> requests = {
        {"change_directory", [] { return dos::change_directory("a:\\"); }},
        {"find_first",
         [] {
             dos::FindRecord record;
             return dos::find_first("a:\\*.*", 0x10, record);
         }},
        {"find_first existence",
         [] {
             dos::FindRecord record;
             return dos::find_first("a:game.exe", 0, record);
         }},
        {"delete_file", [] { return dos::delete_file("a:\\game.exe"); }},
        {"rename_file", [] { return dos::rename_file("a:\\game.exe", "a:\\x.exe"); }},
    };
    return requests;
}

TEST_F(CriticalErrorTest, RequestOnAMissingDirectoryCallsTheHandlerAndFails) {
    for (const Request& request : requests_on_drive_a()) {
        handler_calls = 0;
        critical_error_flag = 0;
        EXPECT_EQ(request.run(), Status::critical_error) << request.name;
        EXPECT_EQ(handler_calls, 1) << request.name;
        EXPECT_EQ(critical_error_flag, 1) << request.name;
    }
}

TEST_F(CriticalErrorTest, DriveWithoutItsDirectoryIsStillListedAndSelected) {
    // Selecting reads no disk: the drive chooser lists A: and a change to its root then fails.
    const std::string before = dos::current_directory();
    ASSERT_EQ(dos::select_disk(DRIVE_A), Status::ok);
    EXPECT_EQ(dos::current_disk(), DRIVE_A);
    EXPECT_EQ(dos::current_directory(), "A:\\");
    EXPECT_EQ(handler_calls, 0);
    EXPECT_EQ(dos::change_directory("\\"), Status::critical_error);
    EXPECT_EQ(critical_error_flag, 1);

    // Back to the drive that was current; the flag stays until the program clears it.
    ASSERT_EQ(dos::select_disk(before[0] - 64), Status::ok);
    ASSERT_EQ(dos::change_directory("\\"), Status::ok);
    EXPECT_EQ(critical_error_flag, 1);
}

TEST_F(CriticalErrorTest, DiskPutInMakesTheDriveReady) {
    fs::create_directory(root / "no-disk");
    EXPECT_EQ(dos::change_directory("a:\\"), Status::ok);
    EXPECT_EQ(handler_calls, 0);
}

TEST_F(CriticalErrorTest, FailsWithoutAHandlerToo) {
    dos::set_critical_error_handler(nullptr);
    EXPECT_EQ(dos::change_directory("a:\\"), Status::critical_error);
    EXPECT_EQ(handler_calls, 0);
}

TEST_F(CriticalErrorTest, UnreadableDirectoryMeetsTheCriticalError) {
    fs::create_directory(root / "locked");
    fs::permissions(root / "locked", fs::perms::none);
    ASSERT_EQ(dos::map_drive('B', root / "locked"), Status::ok);

    // Root reads every directory: the request runs in a child with permissions bound.
    const support::PermissionsBind permissions_bind;
    const support::ChildEnd end = support::RunInChild([] {
        const bool met =
            dos::change_directory("b:\\") == Status::critical_error && critical_error_flag == 1;
        return met ? 0 : 1;
    });
    fs::permissions(root / "locked", fs::perms::owner_all);
    ASSERT_EQ(end.error, "");
    EXPECT_EQ(end.exitCode, 0) << end.output;
}

TEST_F(CriticalErrorTest, FileInPlaceOfTheDirectoryMeetsTheCriticalError) {
    ASSERT_EQ(dos::map_drive('B', root / "GAME.EXE"), Status::ok);
    dos::FindRecord record;
    EXPECT_EQ(dos::find_first("b:*.*", 0x10, record), Status::critical_error);
    EXPECT_EQ(critical_error_flag, 1);
}

}  // namespace
}  // namespace dos_test

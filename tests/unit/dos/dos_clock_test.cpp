// The DOS date and time: set as an offset from the host clock, stored in the XDG state
// directory and read back by another process; the host clock is never touched.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/clock_offset.h"
#include "platform/dos/dos_clock.h"
#include "scratch_tree.h"
#include "tests/support/child_process.h"
#include "tests/support/ordinary_user.h"

namespace dos_test {
namespace {

namespace fs = std::filesystem;
using dos::Status;
using namespace std::chrono_literals;

class DosClockTest : public ScratchTree {
protected:
    fs::path offset_file() const { return state_home / "orbik" / "dos-clock"; }

    // Runs `work` in a forked child, as another program of the system would.
    static void in_other_process(const std::function<bool()>& work) {
        const support::ChildEnd end = support::RunInChild([&] { return work() ? 0 : 1; });
        ASSERT_EQ(end.error, "");
        ASSERT_EQ(end.exitCode, 0) << end.output;
    }

    static std::chrono::seconds host_distance() {
        return std::chrono::round<std::chrono::seconds>(dos::clock_now() -
                                                        std::chrono::system_clock::now());
    }
};

TEST_F(DosClockTest, WithoutAnOffsetTheDosClockIsTheHostClock) {
    EXPECT_FALSE(fs::exists(offset_file()));
    EXPECT_EQ(host_distance(), 0s);
}

TEST_F(DosClockTest, DateAndTimeSetByOneProcessAreReadByAnother) {
    in_other_process([] {
        return dos::set_date(1999, 12, 31) == Status::ok &&
               dos::set_time(10, 30, 0, 0) == Status::ok;
    });
    ASSERT_TRUE(fs::exists(offset_file()));
    const auto [date, time] = dos::get_date_time();
    EXPECT_EQ(date.year, 1999);
    EXPECT_EQ(date.month, 12);
    EXPECT_EQ(date.day, 31);
    EXPECT_EQ(date.day_of_week, 5);  // a Friday
    EXPECT_EQ(time.hour, 10);
    EXPECT_EQ(time.minute, 30);
    EXPECT_LE(time.second, 5);
}

TEST_F(DosClockTest, SettingTheTimeKeepsTheDateAndTheOtherWayRound) {
    ASSERT_EQ(dos::set_time(23, 59, 0, 0), Status::ok);
    const dos::DosTime time = dos::get_time();
    EXPECT_EQ(time.hour, 23);
    EXPECT_EQ(time.minute, 59);
    ASSERT_EQ(dos::set_time(12, 0, 0, 0), Status::ok);  // far from midnight for what follows
    ASSERT_EQ(dos::set_date(2024, 2, 29), Status::ok);
    const dos::DosTime after = dos::get_time();
    EXPECT_EQ(after.hour, 12);
    EXPECT_EQ(after.minute, 0);
    ASSERT_EQ(dos::set_time(8, 15, 30, 50), Status::ok);
    const dos::DosDate date = dos::get_date();
    EXPECT_EQ(date.year, 2024);
    EXPECT_EQ(date.month, 2);
    EXPECT_EQ(date.day, 29);
    EXPECT_EQ(dos::get_time().minute, 15);
}

TEST_F(DosClockTest, RefusesDatesAndTimesThatDoNotExist) {
    struct Case {
        const char* what;
        std::function<Status()> set;
    };
    const std::vector<Case> cases = {
        {"1979-12-31", [] { return dos::set_date(1979, 12, 31); }},
        {"2100-01-01", [] { return dos::set_date(2100, 1, 1); }},
        {"1999-02-29", [] { return dos::set_date(1999, 2, 29); }},
        {"2000-13-01", [] { return dos::set_date(2000, 13, 1); }},
        {"2000-04-31", [] { return dos::set_date(2000, 4, 31); }},
        {"2000-01-00", [] { return dos::set_date(2000, 1, 0); }},
        {"24:00", [] { return dos::set_time(24, 0, 0, 0); }},
        {"12:60", [] { return dos::set_time(12, 60, 0, 0); }},
        {"12:00:60", [] { return dos::set_time(12, 0, 60, 0); }},
        {"12:00:00.100", [] { return dos::set_time(12, 0, 0, 100); }},
        {"-1:00", [] { return dos::set_time(-1, 0, 0, 0); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.set(), Status::invalid_data) << c.what;
        EXPECT_FALSE(fs::exists(offset_file())) << c.what;
    }
    EXPECT_EQ(dos::set_date(2000, 2, 29), Status::ok);  // a leap year after all
    EXPECT_EQ(dos::set_date(1980, 1, 1), Status::ok);
    EXPECT_EQ(dos::set_date(2099, 12, 31), Status::ok);
}

TEST_F(DosClockTest, DamagedOffsetFileGivesTheHostClock) {
    const std::vector<std::string> contents = {
        "",
        "abc\n",
        "12x\n",
        "99999999999999999999999\n",
        "9000000000000000\n",  // centuries away
        "-9000000000000000\n",
    };
    fs::create_directories(offset_file().parent_path());
    for (const std::string& content : contents) {
        std::ofstream(offset_file(), std::ios::binary | std::ios::trunc) << content;
        EXPECT_EQ(host_distance(), 0s) << "file holding \"" << content << "\"";
    }
    std::ofstream(offset_file(), std::ios::binary | std::ios::trunc) << "-86400000\n";
    EXPECT_EQ(host_distance(), -24h);
}

TEST_F(DosClockTest, StateDirectoryFollowsXdgRules) {
    setenv("XDG_STATE_HOME", "relative/state", 1);  // not absolute: ignored
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(dos::internal::clock_offset_file(), "/home/someone/.local/state/orbik/dos-clock");
    unsetenv("XDG_STATE_HOME");
    EXPECT_EQ(dos::internal::clock_offset_file(), "/home/someone/.local/state/orbik/dos-clock");
    unsetenv("HOME");
    EXPECT_EQ(dos::internal::clock_offset_file(), fs::path{});
    EXPECT_EQ(dos::set_time(12, 0, 0, 0), Status::access_denied);
    setenv("XDG_STATE_HOME", state_home.c_str(), 1);
    EXPECT_EQ(dos::internal::clock_offset_file(), offset_file());
}

TEST_F(DosClockTest, UnwritableStateLeavesTheClockAlone) {
    ASSERT_EQ(dos::set_time(12, 0, 0, 0), Status::ok);
    const auto before = host_distance();
    // A file where the directory should be: the offset cannot be stored.
    const fs::path blocked = state_home / "blocked";
    std::ofstream(blocked) << "";
    setenv("XDG_STATE_HOME", blocked.c_str(), 1);
    EXPECT_EQ(dos::set_time(6, 0, 0, 0), Status::access_denied);
    setenv("XDG_STATE_HOME", state_home.c_str(), 1);
    EXPECT_LE(std::chrono::abs(host_distance() - before), 1s);
}

// Whatever stands under the offset file's name or its former temporary name (a FIFO, a
// directory, a symlink planted to another file), reading never blocks and is the host clock,
// and storing writes no file but the offset file itself: a symlink is replaced, its target
// untouched; a directory in the offset file's place makes the store fail.
TEST_F(DosClockTest, OnlyARegularFileIsReadAndNothingElseIsWrittenThrough) {
    enum Kind { FIFO, DIRECTORY, SYMLINK };
    const char* const kind_names[] = {"FIFO", "directory", "symlink"};
    struct Case {
        const char* name;
        Kind kind;
        Status stored;
    };
    const Case cases[] = {
        {"dos-clock", FIFO, Status::ok},                  // replaced by the file
        {"dos-clock", DIRECTORY, Status::access_denied},  // stays, the store fails
        {"dos-clock", SYMLINK, Status::ok},               // the link replaced, not its target
        {"dos-clock.new", FIFO, Status::ok},              // left alone, as the others
        {"dos-clock.new", DIRECTORY, Status::ok},
        {"dos-clock.new", SYMLINK, Status::ok},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " as a " << kind_names[c.kind]);
        const fs::path state = state_home / ("row" + std::to_string(++row));
        const fs::path planted = state / "orbik" / c.name;
        const fs::path precious = state / "precious";
        fs::create_directories(planted.parent_path());
        std::ofstream(precious) << "precious data";
        if (c.kind == FIFO) {
            ASSERT_EQ(mkfifo(planted.c_str(), 0600), 0);
        }
        if (c.kind == DIRECTORY) fs::create_directory(planted);
        if (c.kind == SYMLINK) fs::create_symlink(precious, planted);
        setenv("XDG_STATE_HOME", state.c_str(), 1);
        const support::ChildEnd end = support::RunInChild([&] {
            alarm(10);  // a blocked open ends the child with SIGALRM
            if (dos::clock_offset() != 0ms && c.kind != SYMLINK) return 1;
            if (dos::set_date(1999, 12, 31) != c.stored) return 2;
            const bool stored = dos::get_date().year == 1999;
            if (stored != (c.stored == Status::ok)) return 3;
            return 0;
        });
        EXPECT_EQ(end.signal, 0);
        EXPECT_EQ(end.exitCode, 0) << end.output;
        std::ifstream in(precious);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(text, "precious data");
        if (c.kind == DIRECTORY) {
            EXPECT_TRUE(fs::is_directory(planted));
        }
        // What was planted under the former temporary name stays as it was.
        if (std::string(c.name) == "dos-clock.new") {
            EXPECT_EQ(fs::symlink_status(planted).type(), c.kind == FIFO ? fs::file_type::fifo
                                                          : c.kind == DIRECTORY
                                                              ? fs::file_type::directory
                                                              : fs::file_type::symlink);
        } else if (c.kind != DIRECTORY) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(planted)));
        }
        // Nothing is left beside the offset file but what was there.
        for (const auto& entry : fs::directory_iterator(planted.parent_path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "dos-clock" || name == c.name) << name;
        }
    }
    setenv("XDG_STATE_HOME", state_home.c_str(), 1);
}

// A state directory the user may not write: the store fails and says so, nothing changes.
TEST_F(DosClockTest, AnUnwritableStateDirectoryIsReportedAsAFailedStore) {
    const fs::path home = support::OrdinaryUserScratchDirectory("state");
    const support::ChildEnd end = support::RunAsOrdinaryUser([&] {
        setenv("XDG_STATE_HOME", home.c_str(), 1);
        EXPECT_EQ(dos::set_time(12, 0, 0, 0), Status::ok);
        const auto before = host_distance();
        fs::permissions(home / "orbik", fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(dos::set_time(6, 0, 0, 0), Status::access_denied);
        EXPECT_EQ(dos::set_date(2001, 1, 1), Status::access_denied);
        EXPECT_LE(std::chrono::abs(host_distance() - before), 1s);
        return testing::Test::HasFailure() ? 1 : 0;
    });
    EXPECT_EQ(end.exitCode, 0) << end.error << end.output;
    support::RemoveScratchDirectory(home);
}

}  // namespace
}  // namespace dos_test

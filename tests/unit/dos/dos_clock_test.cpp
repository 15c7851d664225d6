// The DOS date and time: set as an offset from the host clock, stored in the XDG state
// directory and read back by another process; the host clock is never touched.
#include <gtest/gtest.h>
#include <stdlib.h>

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

}  // namespace
}  // namespace dos_test

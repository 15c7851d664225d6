/*
 * Checks that ProgramClock shows its base clock moved by the stored offset, and that it reads this
 * offset at the time of the call. The offset goes through real storage, which the fixture
 * redirects to a scratch directory for each test.
 */
#include "common/program_clock.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "platform/dos/clock_offset.h"
#include "tests/support/scratch_directory.h"

namespace {

using std::chrono::milliseconds;

class ProgramClockTest : public testing::Test {
protected:
    void SetUp() override {
        state_ = support::ScratchDirectory("program_clock");
        // The final 1 replaces a value already set, so the tests do not touch the user's own state
        // directory.
        setenv("XDG_STATE_HOME", state_.c_str(), 1);
    }
    void TearDown() override { support::RemoveScratchDirectory(state_); }
    std::filesystem::path state_;
};

// The offset is in milliseconds, but the readings count hundredths of a second since midnight.
struct ShiftCase {
    ClockReading base;
    int64_t offset_ms;
    ClockReading expected;
};

TEST_F(ProgramClockTest, MovesTheBaseClockByTheStoredOffset) {
    // 90 minutes are 540000 hundredths: 3600000 becomes 4140000, while 8280000 (23:00) becomes
    // 8820000, which less a day of 8640000 leaves 180000 on the next date.
    const ShiftCase cases[] = {
        {{2026, 12, 27, 3600000}, 0, {2026, 12, 27, 3600000}},
        {{2026, 12, 27, 3600000}, 90 * 60 * 1000, {2026, 12, 27, 4140000}},
        {{2026, 12, 31, 8280000}, 90 * 60 * 1000, {2027, 1, 1, 180000}},   // past midnight
        {{2027, 1, 1, 180000}, -90 * 60 * 1000, {2026, 12, 31, 8280000}},  // and back
        {{2024, 2, 28, 0}, 24 * 3600 * 1000, {2024, 2, 29, 0}},
    };
    for (const ShiftCase& c : cases) {
        VirtualClock base(c.base.year, c.base.month, c.base.day, c.base.hundredths);
        ProgramClock clock(base);
        ASSERT_EQ(dos::internal::save_clock_offset(milliseconds(c.offset_ms)), dos::Status::ok);
        const ClockReading now = clock.Now();
        EXPECT_EQ(now.year, c.expected.year) << "offset " << c.offset_ms;
        EXPECT_EQ(now.month, c.expected.month) << "offset " << c.offset_ms;
        EXPECT_EQ(now.day, c.expected.day) << "offset " << c.offset_ms;
        EXPECT_EQ(now.hundredths, c.expected.hundredths) << "offset " << c.offset_ms;
    }
}

TEST_F(ProgramClockTest, ReadsAnOffsetSetAfterItWasMade) {
    VirtualClock base(2026, 6, 1, 0);
    ProgramClock clock(base);
    EXPECT_EQ(clock.Now().hundredths, 0);
    ASSERT_EQ(dos::internal::save_clock_offset(milliseconds(2500)), dos::Status::ok);
    EXPECT_EQ(clock.Now().hundredths, 250);
}

}  // namespace

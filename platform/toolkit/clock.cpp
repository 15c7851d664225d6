/*
 * Supplies the date and time from the host or from an installed replacement, and counts both as
 * one number of hundredths. CurrentClock chooses at each call, so SetClock takes effect at the
 * next reading. ClockTicks and VirtualClock::Advance both go through DateValue's day numbers,
 * which spares them any month or leap year arithmetic.
 */
#include "platform/toolkit/clock.h"

#include <chrono>
#include <ctime>

#include "platform/toolkit/date_value.h"

namespace {

constexpr int32_t kHundredthsPerDay = 8640000;

class HostClock : public Clock {
public:
    ClockReading Now() const override {
        using namespace std::chrono;
        // Seconds and fraction come from this one reading; two readings could fall on either side
        // of a second.
        const auto now = system_clock::now();
        const std::time_t seconds = system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        const auto sinceSecond =
            duration_cast<milliseconds>(now - system_clock::from_time_t(seconds)).count();
        ClockReading r;
        r.year = local.tm_year + 1900;
        r.month = local.tm_mon + 1;
        r.day = local.tm_mday;
        // 01:02:03.456 gives 3723 seconds, so 372345; the last millisecond digit is cut off.
        r.hundredths = ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 +
                       static_cast<int32_t>(sinceSecond / 10);
        return r;
    }
};

const HostClock host_clock;
const Clock* installed_clock = nullptr;

}  // namespace

const Clock& CurrentClock() { return installed_clock ? *installed_clock : host_clock; }

void SetClock(const Clock* clock) { installed_clock = clock; }

int64_t ClockTicks(const ClockReading& reading) {
    // Widened before multiplying, since 32 bits would overflow after 248 days.
    return static_cast<int64_t>(
               DateValue::DaysFromCivil(reading.year, reading.month, reading.day)) *
               kHundredthsPerDay +
           reading.hundredths;
}

VirtualClock::VirtualClock(int year, int month, int day, int32_t hundredths) {
    now_.year = year;
    now_.month = month;
    now_.day = day;
    now_.hundredths = hundredths;
}

void VirtualClock::Advance(int64_t hundredths) {
    if (hundredths <= 0) return;
    // From 8639990, advancing by 20 makes 8640010: one day is carried and 10 hundredths remain.
    const int64_t total = now_.hundredths + hundredths;
    const int64_t days = total / kHundredthsPerDay;
    now_.hundredths = static_cast<int32_t>(total % kHundredthsPerDay);
    if (days > 0) {
        const int32_t d =
            DateValue::DaysFromCivil(now_.year, now_.month, now_.day) + static_cast<int32_t>(days);
        DateValue::CivilFromDays(d, now_.year, now_.month, now_.day);
    }
}

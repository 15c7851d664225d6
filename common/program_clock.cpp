/*
 * Adds the DOS clock's offset to the base reading in hundredths of a second, then splits the sum
 * into date and time of day.
 */
#include "common/program_clock.h"

#include <chrono>

#include "platform/dos/dos_clock.h"
#include "platform/toolkit/date_value.h"

namespace {
constexpr int64_t kHundredthsPerDay = 8640000;
}

ClockReading ProgramClock::Now() const {
    const ClockReading base = base_.Now();
    // The offset is read at every call: another program may have set the clock meanwhile.
    const int64_t shifted = ClockTicks(base) + dos::clock_offset().count() / 10;
    int64_t days = shifted / kHundredthsPerDay;
    int64_t hundredths = shifted % kHundredthsPerDay;
    // Division truncates towards zero: a total of -1 gives day 0 and -1, corrected to day -1 and
    // 8,639,999.
    if (hundredths < 0) {
        hundredths += kHundredthsPerDay;
        --days;
    }
    ClockReading reading;
    DateValue::CivilFromDays(static_cast<int32_t>(days), reading.year, reading.month, reading.day);
    reading.hundredths = static_cast<int32_t>(hundredths);
    return reading;
}

void install_program_clock() {
    // Initialised on the first call only, so a repeated call cannot apply the offset twice.
    static const ProgramClock clock(CurrentClock());
    SetClock(&clock);
}

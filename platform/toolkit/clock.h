// The clock the date and time values read: the host's local time unless a test (or a layer
// that keeps its own offset from the host clock) installs another. VirtualClock lets tests
// pass minutes in no time.
#pragma once

#include <cstdint>

struct ClockReading {
    int year = 1993;
    int month = 1;           // 1..12
    int day = 1;             // 1..31
    int32_t hundredths = 0;  // since midnight, 0 .. 8639999
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual ClockReading Now() const = 0;
};

// The clock in use (the host clock unless one was installed).
const Clock& CurrentClock();
// Installs `clock` (not owned; it must outlive its use); null restores the host clock.
void SetClock(const Clock* clock);
// Hundredths of a second on a count that only grows while the clock runs forward (days and
// time together): double clicks and other intervals use it.
int64_t ClockTicks(const ClockReading& reading);

class VirtualClock : public Clock {
public:
    VirtualClock(int year, int month, int day, int32_t hundredths);
    ClockReading Now() const override { return now_; }
    void Set(const ClockReading& reading) { now_ = reading; }
    // Moves the clock on by `hundredths` (not negative), across midnight into the next days.
    void Advance(int64_t hundredths);

private:
    ClockReading now_;
};

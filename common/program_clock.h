// The clock both programs show and compare: the toolkit's clock (the host's, or a test's
// virtual one) moved by the DOS clock's offset, so that a date and time set in the
// configuration program is what every program of the system reads afterwards.
#pragma once

#include "platform/toolkit/clock.h"

class ProgramClock : public Clock {
public:
    // `base` must outlive the clock.
    explicit ProgramClock(const Clock& base) : base_(base) {}
    ClockReading Now() const override;

private:
    const Clock& base_;
};

// Installs a ProgramClock over the clock in use, once per process.
void install_program_clock();

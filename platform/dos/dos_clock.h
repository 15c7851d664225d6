// The DOS date and time (functions 2Ah, 2Bh, 2Ch, 2Dh). Setting them never touches the host
// clock: the layer keeps the DOS clock as an offset from it (clock_offset.h), read anew at
// every call, so a time set by one program is the time of every program that reads it after.
#pragma once

#include <chrono>

#include "platform/dos/status.h"

namespace dos {

struct DosDate {
    int year;         // 1980 to 2099 while set through set_date
    int month;        // 1 to 12
    int day;          // 1 to 31
    int day_of_week;  // 0 = Sunday
};

struct DosTime {
    int hour;        // 0 to 23
    int minute;      // 0 to 59
    int second;      // 0 to 59
    int hundredths;  // 0 to 99
};

struct DosDateTime {
    DosDate date;
    DosTime time;
};

// The DOS clock's present moment: the host clock plus the stored offset.
std::chrono::system_clock::time_point clock_now();
// How far the DOS clock runs ahead of the host clock (negative: behind), as stored.
std::chrono::milliseconds clock_offset();

// Today's date and the time of day on the DOS clock, in local time. get_date_time takes both
// from one reading, so that they agree at midnight (a clock shown on the screen wants that).
DosDateTime get_date_time();
DosDate get_date();
DosTime get_time();

// Sets the DOS date, keeping its time of day. Returns ok; invalid_data, changing nothing, for
// a date that does not exist or lies outside 1980-01-01 to 2099-12-31; access_denied,
// changing nothing, when the offset cannot be stored.
Status set_date(int year, int month, int day);

// Sets the DOS time of day, keeping its date. Returns ok; invalid_data, changing nothing,
// for a time out of range; access_denied, changing nothing, when the offset cannot be stored.
Status set_time(int hour, int minute, int second, int hundredths);

}  // namespace dos

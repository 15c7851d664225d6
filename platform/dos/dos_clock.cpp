/*
 * Keeps a DOS clock that differs from the host clock by a stored offset. Reading adds the offset
 * to the host time and splits the sum into local fields; setting splits the present moment the
 * same way, replaces the date or the time fields, and stores the distance from the host clock to
 * the result. The offset is loaded for each reading and not cached here.
 */
#include "platform/dos/dos_clock.h"

#include <ctime>

#include "platform/dos/clock_offset.h"

namespace dos {
namespace {

using std::chrono::system_clock;

// A moment of the DOS clock taken apart in local time.
struct LocalMoment {
    std::tm fields{};
    system_clock::duration below_second{};
};

LocalMoment take_apart(system_clock::time_point when) {
    // Rounding down, not toward zero, keeps `below_second` at 0 or more even for moments before
    // 1970.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(when);
    const std::time_t whole = system_clock::to_time_t(seconds);
    LocalMoment moment;
    if (const std::tm* local = std::localtime(&whole); local != nullptr) moment.fields = *local;
    moment.below_second = when - seconds;
    return moment;
}

// Makes the DOS clock show `moment` now: stores its distance from the host clock.
Status show_moment(LocalMoment moment) {
    moment.fields.tm_isdst = -1;  // the host's rules say whether summer time holds then
    const std::time_t whole = std::mktime(&moment.fields);
    if (whole == static_cast<std::time_t>(-1)) return Status::invalid_data;
    const system_clock::time_point wanted = system_clock::from_time_t(whole) + moment.below_second;
    // Rounded up to a whole millisecond: rounded down, a clock just set to 12:00:00.00 could still
    // read 11:59:59.99.
    return internal::save_clock_offset(
        std::chrono::ceil<std::chrono::milliseconds>(wanted - system_clock::now()));
}

// The last day of a month (1..12) of the Gregorian calendar.
int last_day_of(int year, int month) {
    const auto last = std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                      std::chrono::last;
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

}  // namespace

std::chrono::milliseconds clock_offset() { return internal::load_clock_offset(); }

system_clock::time_point clock_now() { return system_clock::now() + internal::load_clock_offset(); }

DosDateTime get_date_time() {
    const LocalMoment moment = take_apart(clock_now());
    const std::tm& local = moment.fields;
    // Whole hundredths only: 987 ms gives 98.
    const auto hundredths =
        std::chrono::duration_cast<std::chrono::milliseconds>(moment.below_second).count() / 10;
    return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday},
            {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(hundredths)}};
}

DosDate get_date() { return get_date_time().date; }

DosTime get_time() { return get_date_time().time; }

Status set_date(int year, int month, int day) {
    // The month is checked before last_day_of uses it. 29 February passes in 2024 and fails in
    // 2023.
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 ||
        day > last_day_of(year, month)) {
        return Status::invalid_data;
    }
    // Starting from the present moment keeps the time of day, fraction included.
    LocalMoment moment = take_apart(clock_now());
    moment.fields.tm_year = year - 1900;
    moment.fields.tm_mon = month - 1;
    moment.fields.tm_mday = day;
    return show_moment(moment);
}

Status set_time(int hour, int minute, int second, int hundredths) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        hundredths < 0 || hundredths > 99) {
        return Status::invalid_data;
    }
    LocalMoment moment = take_apart(clock_now());
    moment.fields.tm_hour = hour;
    moment.fields.tm_min = minute;
    moment.fields.tm_sec = second;
    // Replaces the running fraction as well: 25 hundredths become 250 ms.
    moment.below_second = std::chrono::milliseconds(hundredths * 10);
    return show_moment(moment);
}

}  // namespace dos

// A date value: a count of days (day 0 = 1 January of year 1, Gregorian). Its text forms
// follow the toolkit's country settings (United States): "12-27-1993", or with
// DTF_ALPHA_MONTH "December 27, 1993". Plain value.
#pragma once

#include <cstdint>
#include <string>

// Results of ImportDateText and ImportTimeText.
constexpr int DTI_OK = 0;
constexpr int DTI_INVALID = 1;       // not a date (or time) at all
constexpr int DTI_OUT_OF_RANGE = 2;  // a part out of its range (month 13, 31 February)

class DateValue {
public:
    DateValue();                              // today, from the clock
    DateValue(int year, int month, int day);  // a day outside the calendar is clamped into it

    void SetDateToToday();
    // Reads month, day and year (in that order) separated by '-', '/', '.', ',' or blanks;
    // the month may be a word or its first three letters; a year of two digits is 1980..2079.
    // DTI_OK and the value set, or an error with the value unchanged.
    int ImportDateText(const char* text, uint16_t flags = 0);
    void ExportDate(int& year, int& month, int& day) const;
    // 0 Sunday .. 6 Saturday.
    int DayOfWeek() const;
    std::string ExportDateText(uint16_t flags = 0) const;
    // Strictly later.
    bool IsLaterThan(const DateValue& other) const { return days_ > other.days_; }
    int32_t Days() const { return days_; }
    bool operator==(const DateValue&) const = default;

    static int32_t DaysFromCivil(int year, int month, int day);
    static void CivilFromDays(int32_t days, int& year, int& month, int& day);
    static int DaysInMonth(int year, int month);

private:
    int32_t days_ = 0;
};

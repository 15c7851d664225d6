// Date and time values: import and export of their texts, strict comparison, additions that
// do not wrap, and the virtual clock.
#include <gtest/gtest.h>

#include "platform/toolkit/clock.h"
#include "platform/toolkit/codes.h"
#include "platform/toolkit/date_value.h"
#include "platform/toolkit/time_value.h"

namespace {

// Feeds tables of texts to the date and time importers and reads each value back, then checks
// export formats, day arithmetic, hundredths arithmetic and the clock. The import tests start from
// a known value, so that one loop can check both an accepted text and a refused one that must
// leave the value alone. The clock test installs a local VirtualClock with SetClock, builds
// default values, which take the current moment from it, and removes it again before it goes out
// of scope.
struct DateCase {
    const char* text;
    int result;
    int year, month, day;  // when DTI_OK
};

TEST(DateValue, ImportsMonthDayYear) {
    // Wrong numbers and wrong shapes get different results: month 13 or April 31 is
    // DTI_OUT_OF_RANGE, while a missing part, a fourth part, an unknown month word or a colon is
    // DTI_INVALID. February 29 passes for 2000 but not for 1900, which is no leap year. Two-digit
    // years land in either century: 93 is 1993, 05 is 2005.
    const DateCase cases[] = {
        {"12-27-1993", DTI_OK, 1993, 12, 27},
        {"12/27/1993", DTI_OK, 1993, 12, 27},
        {"1.2.2000", DTI_OK, 2000, 1, 2},
        {" 2-29-2000 ", DTI_OK, 2000, 2, 29},
        {"December 27, 1993", DTI_OK, 1993, 12, 27},
        {"dec 27 1993", DTI_OK, 1993, 12, 27},
        {"12-27-93", DTI_OK, 1993, 12, 27},
        {"1-1-05", DTI_OK, 2005, 1, 1},
        {"2-29-1900", DTI_OUT_OF_RANGE, 0, 0, 0},
        {"13-1-1993", DTI_OUT_OF_RANGE, 0, 0, 0},
        {"4-31-1993", DTI_OUT_OF_RANGE, 0, 0, 0},
        {"0-1-1993", DTI_OUT_OF_RANGE, 0, 0, 0},
        {"", DTI_INVALID, 0, 0, 0},
        {"12-27", DTI_INVALID, 0, 0, 0},
        {"12-27-1993-1", DTI_INVALID, 0, 0, 0},
        {"Smarch 1 1993", DTI_INVALID, 0, 0, 0},
        {"12:27:1993", DTI_INVALID, 0, 0, 0},
    };
    for (const DateCase& c : cases) {
        DateValue date(1980, 1, 1);
        EXPECT_EQ(date.ImportDateText(c.text), c.result) << c.text;
        int y, m, d;
        date.ExportDate(y, m, d);
        if (c.result == DTI_OK) {
            // Packs the three parts into one number, so December 27, 1993 compares as 19931227 and
            // a failure prints a readable date.
            EXPECT_EQ(y * 10000 + m * 100 + d, c.year * 10000 + c.month * 100 + c.day) << c.text;
        } else {
            EXPECT_EQ(y * 10000 + m * 100 + d, 19800101) << c.text << " changed the value";
        }
    }
}

TEST(DateValue, ExportsNumbersOrTheMonthAsAWord) {
    EXPECT_EQ(DateValue(1993, 12, 27).ExportDateText(0), "12-27-1993");
    EXPECT_EQ(DateValue(2005, 1, 2).ExportDateText(0), "01-02-2005");
    EXPECT_EQ(DateValue(1993, 12, 27).ExportDateText(DTF_ALPHA_MONTH), "December 27, 1993");
    EXPECT_EQ(DateValue(2024, 2, 29).ExportDateText(DTF_ALPHA_MONTH), "February 29, 2024");
    EXPECT_EQ(DateValue(1993, 12, 27).DayOfWeek(), 1);  // a Monday
}

TEST(DateValue, DaysCountAcrossMonthsAndYears) {
    EXPECT_EQ(DateValue(1994, 1, 1).Days() - DateValue(1993, 12, 31).Days(), 1);
    // 2000 is divisible by 400 and so has a February 29, which makes the distance 366.
    EXPECT_EQ(DateValue(2001, 1, 1).Days() - DateValue(2000, 1, 1).Days(), 366);
    EXPECT_TRUE(DateValue(1994, 1, 1).IsLaterThan(DateValue(1993, 12, 31)));
    EXPECT_FALSE(DateValue(1993, 12, 31).IsLaterThan(DateValue(1993, 12, 31)));
    // A round trip through both conversions: it proves that they are inverse for these day
    // numbers, not which date day 0 is.
    for (int32_t d : {0, 1, 59, 60, 365, 730119, 738000}) {
        int y, m, day;
        DateValue::CivilFromDays(d, y, m, day);
        EXPECT_EQ(DateValue::DaysFromCivil(y, m, day), d);
    }
}

struct TimeCase {
    const char* text;
    int result;
    int hour, minute, second, hundredth;
};

TEST(TimeValue, ImportsHoursMinutesSecondsAndAmPm) {
    // At twelve o'clock am and pm work the other way round: 12:00 am is hour 0 and 12:30pm stays
    // 12, while 9p becomes 21. 13:00 pm is well formed but out of range; three hour digits are
    // already invalid.
    const TimeCase cases[] = {
        {"23:59", DTI_OK, 23, 59, 0, 0},
        {"0:00", DTI_OK, 0, 0, 0, 0},
        {"1:05:09", DTI_OK, 1, 5, 9, 0},
        {"1:05:09.50", DTI_OK, 1, 5, 9, 50},
        {"1:05 pm", DTI_OK, 13, 5, 0, 0},
        {"12:00 am", DTI_OK, 0, 0, 0, 0},
        {"12:30pm", DTI_OK, 12, 30, 0, 0},
        {"9p", DTI_OK, 21, 0, 0, 0},
        {"7", DTI_OK, 7, 0, 0, 0},
        {" 8:15 ", DTI_OK, 8, 15, 0, 0},
        {"24:00", DTI_OUT_OF_RANGE, 0, 0, 0, 0},
        {"13:00 pm", DTI_OUT_OF_RANGE, 0, 0, 0, 0},
        {"10:60", DTI_OUT_OF_RANGE, 0, 0, 0, 0},
        {"", DTI_INVALID, 0, 0, 0, 0},
        {"10:", DTI_INVALID, 0, 0, 0, 0},
        {"ten", DTI_INVALID, 0, 0, 0, 0},
        {"10:00 xm", DTI_INVALID, 0, 0, 0, 0},
        {"100:00", DTI_INVALID, 0, 0, 0, 0},
    };
    for (const TimeCase& c : cases) {
        TimeValue time(6, 7, 8);
        EXPECT_EQ(time.ImportTimeText(c.text), c.result) << c.text;
        int h, m, s, hs;
        time.ExportTime(h, m, &s, &hs);
        if (c.result == DTI_OK) {
            // Seconds and hundredths together stay below 10000, so the parts cannot overlap:
            // 1:05:09.50 gives 105 * 10000 + 950 = 1050950.
            EXPECT_EQ((h * 100 + m) * 10000 + s * 100 + hs,
                      (c.hour * 100 + c.minute) * 10000 + c.second * 100 + c.hundredth)
                << c.text;
        } else {
            EXPECT_EQ((h * 100 + m) * 100 + s, 60708) << c.text << " changed the value";
        }
    }
}

TEST(TimeValue, ExportsInTheCountrysFormats) {
    EXPECT_EQ(TimeValue(13, 5, 9).ExportTimeText(0), "1:05:09 pm");
    EXPECT_EQ(TimeValue(0, 0, 0).ExportTimeText(0), "12:00:00 am");
    EXPECT_EQ(TimeValue(12, 0, 0).ExportTimeText(TMF_NO_SECONDS), "12:00 pm");
    EXPECT_EQ(TimeValue(13, 5, 9).ExportTimeText(TMF_TWENTY_FOUR_HOUR), "13:05:09");
    EXPECT_EQ(TimeValue(9, 5, 0).ExportTimeText(TMF_TWENTY_FOUR_HOUR | TMF_NO_SECONDS), "09:05");
}

TEST(TimeValue, AdditionsDoNotWrapAndComparisonsAreStrict) {
    TimeValue deadline(23, 58);
    deadline.AddHundredths(4 * 6000);  // four minutes: past midnight, not wrapped
    // 23:58 is 1438 minutes, plus 4 is 1442, or 8652000 hundredths, more than the 8640000 of a
    // day. Wrapped to 0:02, the deadline would fail the next check against 23:59:59.99.
    EXPECT_EQ(deadline.Hundredths(), (24 * 60 + 2) * 6000);
    EXPECT_TRUE(deadline.IsLaterThan(TimeValue(23, 59, 59, 99)));
    EXPECT_FALSE(TimeValue(0, 1).IsLaterThan(deadline));
    EXPECT_FALSE(TimeValue(10, 0).IsLaterThan(TimeValue(10, 0)));
    EXPECT_TRUE(TimeValue(10, 0, 0, 1).IsLaterThan(TimeValue(10, 0)));
}

TEST(VirtualClock, RunsAcrossMidnightIntoTheNextDays) {
    // The last argument is the time of day in hundredths: 8280000 + 354000 is 23:59.
    VirtualClock clock(1993, 12, 31, 23 * 360000 + 59 * 6000);
    SetClock(&clock);
    clock.Advance(2 * 6000);
    // Both values must be built while the virtual clock is still installed; they keep what they
    // read after it is removed.
    const TimeValue now;
    const DateValue today;
    SetClock(nullptr);
    int h, m;
    now.ExportTime(h, m);
    EXPECT_EQ(h * 100 + m, 1);
    EXPECT_EQ(today, DateValue(1994, 1, 1));
    // This clock is never installed; Now is asked directly. Two days of 8640000 hundredths lead
    // from February 28 over the leap day to March 1, packed as 301.
    VirtualClock later(2000, 2, 28, 0);
    later.Advance(2LL * 8640000);
    EXPECT_EQ(later.Now().month * 100 + later.Now().day, 301);
}

}  // namespace

/*
 * Converts dates between text, calendar parts and a single day count, with the calendar types of
 * std::chrono doing the arithmetic. Import cuts the text into tokens, checks the parts and only
 * then stores the count; export turns the count back into year, month and day and formats them.
 * Both directions meet in DaysFromCivil and CivilFromDays, so a value keeps no separate parts that
 * could disagree with its count.
 */
#include "platform/toolkit/date_value.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "base/ascii_case.h"
#include "platform/toolkit/clock.h"
#include "platform/toolkit/codes.h"

namespace {

constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

// Day 0 of the count.
constexpr std::chrono::sys_days kFirstDay = std::chrono::year{1} / std::chrono::January / 1;

std::chrono::sys_days SysDays(int32_t days) { return kFirstDay + std::chrono::days{days}; }

// The month a word names (the whole word or its first three letters), or 0.
int MonthOfWord(std::string_view word) {
    // Case is ignored, and a short form must have exactly three letters: "DEC" gives 12, "Sept"
    // gives 0.
    for (size_t m = 0; m < kMonths.size(); ++m) {
        const std::string_view name = kMonths[m];
        if (base::equal_ignoring_case(word, name) ||
            (word.size() == 3 && base::equal_ignoring_case(word, name.substr(0, 3)))) {
            return static_cast<int>(m) + 1;
        }
    }
    return 0;
}

// word points into the caller's text, so a token must not outlive it. digits tells "93" from
// "0093", which have the same value.
struct Token {
    bool number;
    int value;
    size_t digits;
    std::string_view word;
};

// Splits into numbers and words; false when another character stands between them.
bool Tokenize(std::string_view text, std::vector<Token>& tokens) {
    size_t i = 0;
    while (i < text.size()) {
        // The cast is needed because isdigit and isalpha are undefined for negative char values.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isdigit(c)) {
            size_t j = i;
            int value = 0;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
                // Growth stops at six significant digits, so a long run of digits cannot overflow
                // the int and still ends far above the highest year.
                if (value < 100000) value = value * 10 + (text[j] - '0');
                ++j;
            }
            tokens.push_back({true, value, j - i, {}});
            i = j;
        } else if (std::isalpha(c)) {
            size_t j = i;
            while (j < text.size() && std::isalpha(static_cast<unsigned char>(text[j]))) ++j;
            tokens.push_back({false, 0, 0, text.substr(i, j - i)});
            i = j;
        } else if (c == '-' || c == '/' || c == '.' || c == ',' || c == ' ' || c == '\t') {
            // Separators may repeat, and none is needed between a letter and a digit: "Dec27,1993"
            // still gives three tokens.
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

// The month must already be 1 to 12. 1 January of year 1 gives 0, 1 February of that year 31.
int32_t DateValue::DaysFromCivil(int year, int month, int day) {
    // A day past the month's end counts on into the next month.
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    return static_cast<int32_t>((std::chrono::sys_days{date} - kFirstDay).count());
}

void DateValue::CivilFromDays(int32_t days, int& year, int& month, int& day) {
    const std::chrono::year_month_day date{SysDays(days)};
    year = static_cast<int>(date.year());
    month = static_cast<int>(static_cast<unsigned>(date.month()));
    day = static_cast<int>(static_cast<unsigned>(date.day()));
}

int DateValue::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    const auto last = std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                      std::chrono::last;
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

DateValue::DateValue() { SetDateToToday(); }

DateValue::DateValue(int year, int month, int day) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // The day comes last because its limit depends on the clamped year and month: 1993, 2, 31
    // becomes 28 February 1993.
    day = std::clamp(day, 1, DaysInMonth(year, month));
    days_ = DaysFromCivil(year, month, day);
}

void DateValue::SetDateToToday() {
    // One reading supplies all three parts, so they cannot come from both sides of midnight.
    const ClockReading now = CurrentClock().Now();
    days_ = DaysFromCivil(now.year, now.month, now.day);
}

int DateValue::ImportDateText(const char* text, uint16_t flags) {
    (void)flags;
    if (text == nullptr) return DTI_INVALID;
    std::vector<Token> tokens;
    if (!Tokenize(text, tokens) || tokens.size() != 3) return DTI_INVALID;
    int month = 0;
    if (tokens[0].number) {
        month = tokens[0].value;
    } else {
        month = MonthOfWord(tokens[0].word);
        if (month == 0) return DTI_INVALID;
    }
    if (!tokens[1].number || !tokens[2].number) return DTI_INVALID;
    const int day = tokens[1].value;
    int year = tokens[2].value;
    // The number of typed digits decides, not the value: "93" becomes 1993 and "79" becomes 2079,
    // but "0093" stays year 93.
    if (tokens[2].digits <= 2) year += year < 80 ? 2000 : 1900;
    // Year and month are tested before DaysInMonth is asked, and a failure returns before days_ is
    // touched.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month)) {
        return DTI_OUT_OF_RANGE;
    }
    days_ = DaysFromCivil(year, month, day);
    return DTI_OK;
}

void DateValue::ExportDate(int& year, int& month, int& day) const {
    CivilFromDays(days_, year, month, day);
}

int DateValue::DayOfWeek() const {
    // c_encoding counts from Sunday as 0; 27 December 1993, a Monday, gives 1.
    return static_cast<int>(std::chrono::weekday{SysDays(days_)}.c_encoding());
}

std::string DateValue::ExportDateText(uint16_t flags) const {
    int year = 0, month = 0, day = 0;
    ExportDate(year, month, day);
    char buffer[40];
    if (flags & DTF_ALPHA_MONTH) {
        // The index stays inside kMonths because CivilFromDays yields months 1 to 12.
        std::snprintf(buffer, sizeof buffer, "%s %d, %d", kMonths[static_cast<size_t>(month - 1)],
                      day, year);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", month, day, year);
    }
    return buffer;
}

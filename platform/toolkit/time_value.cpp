/*
 * Converts between typed times, a single count of hundredths and formatted text. ImportTimeText
 * collects and checks the parts in local variables and assigns the object as its last step, so a
 * failed read changes nothing. ExportTimeText gets its parts from ExportTime and only chooses
 * their format.
 */
#include "platform/toolkit/time_value.h"

#include <cctype>
#include <cstdio>
#include <string_view>

#include "base/ascii_case.h"
#include "platform/toolkit/clock.h"
#include "platform/toolkit/codes.h"

TimeValue::TimeValue() { SetTimeToNow(); }

// The parts are not range-checked; 13:05:09 gives ((13 * 60 + 5) * 60 + 9) * 100 = 4710900.
// Widening the hour first makes the whole sum 64-bit.
TimeValue::TimeValue(int hour, int minute, int second, int hundredth)
    : hundredths_(((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * 100 + hundredth) {}

void TimeValue::SetTimeToNow() { hundredths_ = CurrentClock().Now().hundredths; }

int TimeValue::ImportTimeText(const char* text, uint16_t flags) {
    (void)flags;
    if (text == nullptr) return DTI_INVALID;
    std::string_view s = text;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    };
    // Up to four numbers: hours, minutes, seconds (':' before each) and hundredths ('.').
    int parts[4] = {0, 0, 0, 0};
    int count = 0;
    skipBlanks();
    while (count < 4) {
        if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return DTI_INVALID;
        int value = 0;
        size_t digits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            if (++digits > 2) return DTI_INVALID;
            value = value * 10 + (s[i] - '0');
            ++i;
        }
        parts[count++] = value;
        // count is the number of parts read so far, so ':' may follow the hours or minutes and '.'
        // only the seconds. After a separator the loop demands another digit, which makes "1:"
        // invalid.
        if (i < s.size() && s[i] == ':' && count < 3) {
            ++i;
        } else if (i < s.size() && s[i] == '.' && count == 3) {
            ++i;
        } else {
            break;
        }
    }
    skipBlanks();
    int meridiem = 0;  // 1 am, 2 pm
    if (i < s.size()) {
        const char c = base::ascii_lower(s[i]);
        if (c != 'a' && c != 'p') return DTI_INVALID;
        meridiem = c == 'a' ? 1 : 2;
        ++i;
        if (i < s.size() && base::ascii_lower(s[i]) == 'm') ++i;
        skipBlanks();
        if (i != s.size()) return DTI_INVALID;
    }
    int hour = parts[0];
    if (meridiem != 0) {
        if (hour < 1 || hour > 12) return DTI_OUT_OF_RANGE;
        // The remainder turns 12 into 0 before the afternoon is added: 12 am is 0, 12 pm is 12 and
        // 1 pm is 13.
        hour = hour % 12 + (meridiem == 2 ? 12 : 0);
    }
    if (hour > 23 || parts[1] > 59 || parts[2] > 59 || parts[3] > 99) return DTI_OUT_OF_RANGE;
    *this = TimeValue(hour, parts[1], parts[2], parts[3]);
    return DTI_OK;
}

void TimeValue::ExportTime(int& hour, int& minute, int* second, int* hundredth) const {
    // A count below zero, possible after negative additions, is read as midnight.
    const int64_t h = hundredths_ < 0 ? 0 : hundredths_;
    hour = static_cast<int>(h / 360000);
    minute = static_cast<int>(h / 6000 % 60);
    if (second) *second = static_cast<int>(h / 100 % 60);
    if (hundredth) *hundredth = static_cast<int>(h % 100);
}

std::string TimeValue::ExportTimeText(uint16_t flags) const {
    int hour = 0, minute = 0, second = 0;
    ExportTime(hour, minute, &second);
    // A count past midnight shows its time of day, so hour 25 prints as hour 1.
    hour %= 24;
    char buffer[32];
    const bool seconds = (flags & TMF_NO_SECONDS) == 0;
    if (flags & TMF_TWENTY_FOUR_HOUR) {
        if (seconds) {
            std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", hour, minute, second);
        } else {
            std::snprintf(buffer, sizeof buffer, "%02d:%02d", hour, minute);
        }
    } else {
        const char* suffix = hour < 12 ? "am" : "pm";
        // Hours 0 and 12 both print as 12, and 13 prints as 1.
        const int h12 = hour % 12 == 0 ? 12 : hour % 12;
        if (seconds) {
            std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d %s", h12, minute, second, suffix);
        } else {
            std::snprintf(buffer, sizeof buffer, "%d:%02d %s", h12, minute, suffix);
        }
    }
    return buffer;
}

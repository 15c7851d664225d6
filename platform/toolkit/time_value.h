// A time value: hundredths of a second since midnight. Adding does not wrap at midnight (the
// count grows past a day), so a deadline after midnight never passes by the time alone. Its
// text forms follow the country settings: "1:05:09 pm", with TMF_TWENTY_FOUR_HOUR "13:05:09",
// with TMF_NO_SECONDS without the seconds. Plain value.
#pragma once

#include <cstdint>
#include <string>

#include "platform/toolkit/date_value.h"  // DTI_ results

class TimeValue {
public:
    TimeValue();  // now, from the clock
    TimeValue(int hour, int minute, int second = 0, int hundredth = 0);

    void SetTimeToNow();
    // Reads "h[:mm[:ss[.hh]]]" with an optional "am"/"pm" (or "a"/"p"); without one the hour
    // counts 0..23. DTI_OK and the value set, or an error with the value unchanged.
    int ImportTimeText(const char* text, uint16_t flags = 0);
    // The time of day the value stands for (hours beyond 23 after additions stay as counted).
    void ExportTime(int& hour, int& minute, int* second = nullptr, int* hundredth = nullptr) const;
    std::string ExportTimeText(uint16_t flags = 0) const;
    void AddHundredths(int32_t hundredths) { hundredths_ += hundredths; }
    // Strictly later.
    bool IsLaterThan(const TimeValue& other) const { return hundredths_ > other.hundredths_; }
    int64_t Hundredths() const { return hundredths_; }
    bool operator==(const TimeValue&) const = default;

private:
    int64_t hundredths_ = 0;
};

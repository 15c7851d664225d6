#include "platform/toolkit/time_field.h"

TimeField::TimeField() : StringField(ID_TIME) {}

TimeField::TimeField(int left, int top, int width, const TimeValue& time_, const char* range_,
                     uint16_t timeFlags_, uint16_t objectFlags_, UserFunction userFunction)
    : StringField(ID_TIME, left, top, width, 16, objectFlags_, userFunction),
      timeFlags(timeFlags_),
      time(time_) {
    if (range_) range = range_;
    StringField::SetText(time.ExportTimeText(timeFlags).c_str());
}

void TimeField::SetText(const char* text) {
    StringField::SetText(text);
    if (text && *text) time.ImportTimeText(text);
}

void TimeField::Commit() {
    // A text that reads as a time is shown in the field's own format; any other stays as typed.
    if (!text_.empty() && time.ImportTimeText(text_.c_str()) == DTI_OK) {
        StringField::SetText(time.ExportTimeText(timeFlags).c_str());
    }
}

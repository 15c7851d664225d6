#include "platform/toolkit/date_field.h"

DateField::DateField() : StringField(ID_DATE) {}

DateField::DateField(int left, int top, int width, const DateValue& date_, const char* range_,
                     uint16_t dateFlags_, uint16_t objectFlags_, UserFunction userFunction)
    : StringField(ID_DATE, left, top, width, 32, objectFlags_, userFunction),
      dateFlags(dateFlags_),
      date(date_) {
    if (range_) range = range_;
    StringField::SetText(date.ExportDateText(dateFlags).c_str());
}

void DateField::SetText(const char* text) {
    StringField::SetText(text);
    if (text && *text) date.ImportDateText(text);
}

void DateField::Commit() {
    // A text that reads as a date is shown in the field's own format; any other stays as typed.
    if (!text_.empty() && date.ImportDateText(text_.c_str()) == DTI_OK) {
        StringField::SetText(date.ExportDateText(dateFlags).c_str());
    }
}

// DATE: a field holding a date value, taken from its stored text with the date parser and
// written back in the field's own format (dateFlags) when editing ends.
#pragma once

#include <memory>
#include <string>

#include "platform/toolkit/date_value.h"
#include "platform/toolkit/string_field.h"

class DateField : public StringField {
public:
    DateField(int left, int top, int width, const DateValue& date, const char* range,
              uint16_t dateFlags, uint16_t objectFlags, UserFunction userFunction = nullptr);
    // An empty field; the constructor from storage fills it.
    DateField();
    static std::unique_ptr<WindowObject> New(const char* name, UI_STORAGE* storage,
                                             STORAGE_STREAM* stream);

    uint16_t dateFlags = 0;
    std::string range;  // kept as stored; not enforced
    DateValue date;

    void SetText(const char* text) override;

protected:
    void Commit() override;
};

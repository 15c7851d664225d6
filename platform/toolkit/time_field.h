// TIME: a field holding a time value, taken from its stored text with the time parser and
// written back in the field's own format (timeFlags) when editing ends.
#pragma once

#include <memory>
#include <string>

#include "platform/toolkit/string_field.h"
#include "platform/toolkit/time_value.h"

class TimeField : public StringField {
public:
    TimeField(int left, int top, int width, const TimeValue& time, const char* range,
              uint16_t timeFlags, uint16_t objectFlags, UserFunction userFunction = nullptr);
    // An empty field; the constructor from storage fills it.
    TimeField();
    static std::unique_ptr<WindowObject> New(const char* name, UI_STORAGE* storage,
                                             STORAGE_STREAM* stream);

    uint16_t timeFlags = 0;
    std::string range;  // kept as stored; not enforced
    TimeValue time;

    void SetText(const char* text) override;

protected:
    void Commit() override;
};

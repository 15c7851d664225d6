// INTEGER: a field holding a whole number, taken from its stored text by decimal conversion;
// only digits and a leading minus can be typed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/toolkit/string_field.h"

class IntegerField : public StringField {
public:
    IntegerField(int left, int top, int width, int32_t number, const char* range,
                 uint16_t numberFlags, uint16_t objectFlags, UserFunction userFunction = nullptr);
    // An empty field; the constructor from storage fills it.
    IntegerField();
    static std::unique_ptr<WindowObject> New(const char* name, UI_STORAGE* storage,
                                             STORAGE_STREAM* stream);

    uint16_t numberFlags = 0;
    std::string range;  // kept as stored; not enforced
    int32_t number = 0;

    void SetText(const char* text) override;

    // The value of the leading decimal digits of `text` (an optional '-' first), 0 for none.
    static int32_t ParseNumber(const char* text);

protected:
    void Commit() override;
    bool Accepts(char c) const override;
};

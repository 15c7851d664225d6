/*
 * Keeps a whole number in step with the text of a field: Accepts filters what is typed, and
 * SetText and Commit parse the text into `number`.
 */
#include "platform/toolkit/integer_field.h"

#include <cctype>
#include <climits>
#include <string>

IntegerField::IntegerField() : StringField(ID_INTEGER) {}

// The 11 passed on is the length of -2147483648, the longest int32_t in decimal.
IntegerField::IntegerField(int left, int top, int width, int32_t number_, const char* range_,
                           uint16_t numberFlags_, uint16_t objectFlags_, UserFunction userFunction)
    : StringField(ID_INTEGER, left, top, width, 11, objectFlags_, userFunction),
      numberFlags(numberFlags_),
      number(number_) {
    if (range_) range = range_;
    StringField::SetText(std::to_string(number).c_str());
}

int32_t IntegerField::ParseNumber(const char* text) {
    if (text == nullptr) return 0;
    const char* p = text;
    while (*p == ' ') ++p;
    const bool negative = *p == '-';
    if (negative) ++p;
    // Held in 64 bits, so that INT32_MAX * 10 + 9 still fits before it is capped.
    int64_t value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        value = value * 10 + (*p - '0');
        if (value > INT32_MAX) value = INT32_MAX;  // saturate instead of overflowing
        ++p;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

void IntegerField::SetText(const char* text) {
    StringField::SetText(text);
    number = ParseNumber(text_.c_str());
}

// A minus is taken only at the very start, where ParseNumber looks for it.
bool IntegerField::Accepts(char c) const {
    return std::isdigit(static_cast<unsigned char>(c)) || (c == '-' && caret_ == 0);
}

void IntegerField::Commit() { number = ParseNumber(text_.c_str()); }

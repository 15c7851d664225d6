#include "common/substring.h"

#include <cstring>

#include "base/ascii_case.h"

namespace {

bool matches_at(const char* pattern, size_t n, const char* p) {
    for (size_t i = 0; i < n; ++i) {
        // A terminator in the text never folds to a pattern byte: a short rest never matches.
        if (p[i] == '\0' || base::ascii_upper(p[i]) != base::ascii_upper(pattern[i])) return false;
    }
    return true;
}

}  // namespace

const char* find_substring(const char* pattern, const char* text) {
    const size_t n = std::strlen(pattern);
    for (const char* p = text; *p != '\0'; ++p) {
        if (matches_at(pattern, n, p)) return p;
    }
    return nullptr;
}

int16_t count_substring(const char* pattern, const char* text) {
    const size_t n = std::strlen(pattern);
    if (n == 0) return 0;  // would otherwise never advance
    int16_t count = 0;
    for (const char* p = find_substring(pattern, text); p != nullptr;
         p = find_substring(pattern, p + n)) {
        ++count;
    }
    return count;
}

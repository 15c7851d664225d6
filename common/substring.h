// Substring search and count with the ASCII letters compared without regard to case; every
// other byte (also those above 7Fh) matches only itself.
#pragma once

#include <cstdint>

// The first place in `text` where `pattern` occurs, or null (also for an empty text). An empty
// pattern matches at the start of a non-empty text.
const char* find_substring(const char* pattern, const char* text);

// The number of non-overlapping occurrences of `pattern` in `text`; 0 for an empty pattern.
int16_t count_substring(const char* pattern, const char* text);

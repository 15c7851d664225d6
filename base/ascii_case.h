// ASCII case folding, the one rule of the whole system: only the letters a to z and A to Z
// change case; every other byte, those above 7Fh included, stays as it is, whatever the
// host's locale. Case-insensitive comparisons fold to upper case and then compare bytes as
// unsigned values, so an order is the same on every host.
#pragma once

#include <string>
#include <string_view>

namespace base {

// `c` with a to z made A to Z.
constexpr char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// `c` with A to Z made a to z.
constexpr char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Negative, 0 or positive as `a` comes before, equals or comes after `b` with ASCII letters
// folded together; a text that is the beginning of the other comes first.
constexpr int compare_ignoring_case(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(ascii_upper(a[i]));
        const auto y = static_cast<unsigned char>(ascii_upper(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// True when `a` and `b` are equal with ASCII letters folded together.
constexpr bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compare_ignoring_case(a, b) == 0;
}

// True when `a` comes before `b` with ASCII letters folded together (a strict weak order:
// texts differing only in case are equivalent).
constexpr bool less_ignoring_case(std::string_view a, std::string_view b) {
    return compare_ignoring_case(a, b) < 0;
}

// `text` with a to z made A to Z.
inline std::string ascii_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ascii_upper(c);
    return out;
}

// `text` with A to Z made a to z.
inline std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = ascii_lower(c);
    return out;
}

// Upper-cases the NUL-terminated `text` where it stands (fixed-size record buffers).
inline void ascii_upper_in_place(char* text) {
    for (; *text != '\0'; ++text) *text = ascii_upper(*text);
}

}  // namespace base

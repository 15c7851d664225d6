// The DOS name rule: which names DOS can hold (8.3 names), and the short alias that stands for
// any other name ("my prog.exe" as MYPROG~1.EXE), as DOS gives one on file systems with long
// names. Which number an alias gets depends on the names beside it; that part belongs to
// whoever lists a directory.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/ascii_case.h"

namespace base {

inline constexpr std::size_t DOS_BASE_MAX = 8;
inline constexpr std::size_t DOS_EXTENSION_MAX = 3;
inline constexpr std::size_t ALIAS_STEM_MAX = 6;  // the base before "~" and the number

// True when `c` may stand in a DOS name: printable ASCII but the blank and
// " * + , . / : ; < = > ? [ \ ] | (the dot only separates the extension).
constexpr bool is_dos_name_character(char c) {
    if (c <= ' ' || c >= '\x7f') return false;  // also every byte above 7Fh (char is signed)
    return std::string_view("\"*+,./:;<=>?[\\]|").find(c) == std::string_view::npos;
}

// True when `name` is a valid DOS name: a base of 1 to 8 name characters, optionally one dot
// and an extension of 1 to 3. Either case; "." and ".." are not names.
constexpr bool is_dos_name(std::string_view name) {
    const std::size_t dot = name.find('.');
    const std::string_view base_part = name.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    if (base_part.empty() || base_part.size() > DOS_BASE_MAX) return false;
    const bool has_dot = dot != std::string_view::npos;
    if (has_dot && (extension.empty() || extension.size() > DOS_EXTENSION_MAX)) return false;
    for (const char c : base_part) {
        if (!is_dos_name_character(c)) return false;
    }
    for (const char c : extension) {
        if (!is_dos_name_character(c)) return false;
    }
    return true;
}

namespace detail {

// The name's base and extension for an alias: split at the last dot, leading dots being no
// separator (".profile" has the base "profile" and no extension).
constexpr std::size_t alias_extension_dot(std::string_view name) {
    const std::size_t first = name.find_first_not_of('.');
    if (first == std::string_view::npos) return std::string_view::npos;
    const std::size_t dot = name.rfind('.');
    return dot != std::string_view::npos && dot > first ? dot : std::string_view::npos;
}

// The first `limit` name characters of `text`, upper case; every other byte dropped.
inline std::string kept_characters(std::string_view text, std::size_t limit) {
    std::string kept;
    for (const char c : text) {
        if (kept.size() == limit) break;
        if (is_dos_name_character(c)) kept += ascii_upper(c);
    }
    return kept;
}

}  // namespace detail

// The stem of `name`'s alias: the first 6 name characters of its base (all before its last
// dot), upper case, blanks, dots and bytes DOS cannot hold dropped ("my prog.exe": MYPROG).
// May be empty (a base of none of them).
inline std::string alias_stem(std::string_view name) {
    return detail::kept_characters(name.substr(0, detail::alias_extension_dot(name)),
                                   ALIAS_STEM_MAX);
}

// The extension of `name`'s alias: the first 3 name characters after its last dot, upper
// case ("foo.exex": EXE); empty when there is no dot or none of them follows it.
inline std::string alias_extension(std::string_view name) {
    const std::size_t dot = detail::alias_extension_dot(name);
    if (dot == std::string_view::npos) return {};
    return detail::kept_characters(name.substr(dot + 1), DOS_EXTENSION_MAX);
}

// The alias with `number` (1 or more): the stem, "~" and the number, cut so the base keeps
// to 8 characters ("MYPROG~1", "MYPRO~10"), then "." and the extension when there is one.
inline std::string alias_name(std::string_view stem, std::string_view extension, unsigned number) {
    const std::string digits = std::to_string(number);
    const std::size_t before_tilde = DOS_BASE_MAX - 1;
    const std::size_t room = digits.size() < before_tilde ? before_tilde - digits.size() : 0;
    std::string alias(stem.substr(0, std::min(room, ALIAS_STEM_MAX)));
    alias.append("~").append(digits);
    if (!extension.empty()) alias.append(".").append(extension);
    return alias;
}

}  // namespace base

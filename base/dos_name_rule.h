// The DOS name rule: which names DOS can hold (8.3 names), and the short alias that stands for
// any other name ("my prog.exe" as MYP~EXVU.EXE): a few of its leading characters, "~" and
// characters of a hash of the whole host name, so that an alias depends on that name alone,
// as servers that show Unix file systems to DOS clients make them. The rare names whose
// aliases coincide are told apart by whoever lists a directory (short_names.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/ascii_case.h"
#include "base/fnv1a.h"

namespace base {

inline constexpr std::size_t DOS_BASE_MAX = 8;
inline constexpr std::size_t DOS_EXTENSION_MAX = 3;
inline constexpr std::size_t ALIAS_STEM_MAX = 3;     // the base's characters before "~"
inline constexpr std::size_t ALIAS_HASH_DIGITS = 4;  // base-36 digits after it
inline constexpr std::uint32_t ALIAS_HASH_RANGE = 36 * 36 * 36 * 36;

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

// The stem of `name`'s alias: the first 3 name characters of its base (all before its last
// dot), upper case, blanks, dots and bytes DOS cannot hold dropped ("my prog.exe": MYP).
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

// The hash of the whole host name `name`, every byte as it is (case included), below
// ALIAS_HASH_RANGE: 64-bit FNV-1a, mixed by MurmurHash3's finalizer so that every bit of it
// counts. Fixed constants: the same on every host and in every run.
constexpr std::uint32_t alias_hash(std::string_view name) {
    std::uint64_t hash = fnv1a_64(name);
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdu;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53u;
    hash ^= hash >> 33;
    return static_cast<std::uint32_t>(hash % ALIAS_HASH_RANGE);
}

// The alias of the stem, the hash value `hash` (below ALIAS_HASH_RANGE) and the extension:
// the stem, "~", the value as 4 base-36 digits (0-9, A-Z), then "." and the extension when
// there is one ("MYP~EXVU.EXE", "~PMQZ.EXE").
inline std::string alias_name(std::string_view stem, std::uint32_t hash,
                              std::string_view extension) {
    std::string alias(stem.substr(0, ALIAS_STEM_MAX));
    alias += '~';
    char digits[ALIAS_HASH_DIGITS];
    for (std::size_t k = ALIAS_HASH_DIGITS; k-- > 0; hash /= 36) {
        digits[k] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[hash % 36];
    }
    alias.append(digits, ALIAS_HASH_DIGITS);
    if (!extension.empty()) alias.append(".").append(extension.substr(0, DOS_EXTENSION_MAX));
    return alias;
}

// The alias of the host name `name` at its `step`th try: the hash of the name plus `step`
// (0 its own alias; a later step only where its own alias is taken, see short_names.h).
inline std::string alias_of(std::string_view name, std::uint32_t step = 0) {
    const std::uint32_t hash = (alias_hash(name) + step % ALIAS_HASH_RANGE) % ALIAS_HASH_RANGE;
    return alias_name(alias_stem(name), hash, alias_extension(name));
}

}  // namespace base

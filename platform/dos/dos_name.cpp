/*
 * Matches names against DOS wildcard patterns by splitting both at the last dot and comparing base
 * with base and extension with extension. Both parts must match.
 */
#include "platform/dos/dos_name.h"

#include <utility>

#include "base/ascii_case.h"

namespace dos::internal {
namespace {

// A name as its base and its extension: split at the last dot; "." and ".." are all base.
std::pair<std::string_view, std::string_view> split_name(std::string_view name) {
    // "a.b.c" splits into "a.b" and "c".
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || name == "." || name == "..") return {name, {}};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

bool matches_part(std::string_view pattern, std::string_view part) {
    std::size_t at = 0;
    for (const char wanted : pattern) {
        // Whatever follows the star in this part is ignored, so "A*B" also matches "AXC".
        if (wanted == '*') return true;
        if (at == part.size()) {
            if (wanted != '?') return false;
            continue;
        }
        if (wanted != '?' && base::ascii_upper(wanted) != base::ascii_upper(part[at])) {
            return false;
        }
        ++at;
    }
    // Characters left over mean no match: "GAME" does not find "GAMES".
    return at == part.size();
}

}  // namespace

bool has_wildcards(std::string_view text) { return text.find_first_of("*?") != text.npos; }

bool matches_pattern(std::string_view pattern, std::string_view name) {
    const auto [pattern_base, pattern_extension] = split_name(pattern);
    const auto [name_base, name_extension] = split_name(name);
    return matches_part(pattern_base, name_base) && matches_part(pattern_extension, name_extension);
}

}  // namespace dos::internal

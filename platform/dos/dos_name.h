// How DOS compares names: ASCII letters without regard to case, every other byte as it is;
// and the wildcard patterns of a search ("*.*", "GAME.EXE", "ORB?????.CFG"), matched part by
// part on the name before and after its last dot, as DOS matches 8.3 names.
#pragma once

#include <string_view>

namespace dos::internal {

// `c` with a to z made A to Z.
char fold_case(char c);

// True when `a` and `b` are equal with ASCII letters folded together.
bool equal_ignoring_case(std::string_view a, std::string_view b);

// True when `text` holds '*' or '?'.
bool has_wildcards(std::string_view text);

// True when `name` matches `pattern`: '?' stands for one character or none at the end of a
// part, '*' for the rest of the part; a pattern without a dot matches only names without an
// extension ("*.*" matches every name, "." and ".." included).
bool matches_pattern(std::string_view pattern, std::string_view name);

}  // namespace dos::internal

// The wildcard patterns of a search ("*.*", "GAME.EXE", "ORB?????.CFG"), matched part by
// part on the name before and after its last dot, as DOS matches 8.3 names, ASCII letters
// without regard to case (base/ascii_case.h).
#pragma once

#include <string_view>

namespace dos::internal {

// True when `text` holds '*' or '?'.
bool has_wildcards(std::string_view text);

// True when `name` matches `pattern`: '?' stands for one character or none at the end of a
// part, '*' for the rest of the part; a pattern without a dot matches only names without an
// extension ("*.*" matches every name, "." and ".." included).
bool matches_pattern(std::string_view pattern, std::string_view name);

}  // namespace dos::internal

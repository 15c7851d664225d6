// FNV-1a over 64 bits: a hash of fixed constants, the same on every host and in every run, for
// what is stored and compared again later (an alias in an entry, a note's checksum on disk),
// where std::hash, which may differ between builds, cannot serve.
#pragma once

#include <cstdint>
#include <string_view>

namespace base {

constexpr std::uint64_t fnv1a_64(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3u;
    }
    return hash;
}

}  // namespace base

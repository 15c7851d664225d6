// One entry of a directory inside a storage, as held in memory. On disk the inode number takes
// two bytes, or the marker FFFFh and four bytes when it is FFFFh or more, and the name is a
// counted string of at most 63 characters.
#pragma once

#include <cstdint>
#include <string>

struct DIRECTORY_ENTRY {
    uint32_t inodeNumber = 0;
    int16_t classID = 0;
    uint16_t reserved1 = 0;  // kept with the open object, written 0 in new entries
    uint16_t reserved2 = 0;
    std::string name;  // at most 63 characters
};

// The root's entry: it has none in any directory, so it is bound through this all-zero one.
inline const DIRECTORY_ENTRY rootEntry{};

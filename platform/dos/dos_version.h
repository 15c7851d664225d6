// The DOS version the layer reports (function 30h): the system was made for DOS 5 and later,
// and the layer offers what DOS 5 offers the programs.
#pragma once

namespace dos {

struct DosVersion {
    int major_version;
    int minor_version;
};

constexpr DosVersion dos_version() { return {5, 0}; }

}  // namespace dos

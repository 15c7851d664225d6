// The find record that find_first fills and find_next advances: DOS's 43-byte layout, with
// the search's place in its 21 reserved bytes, so a copied record goes on from where the
// original stood. The caller owns the record; zeroed, it stands for no search.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dos {

// Attribute bits of a find record and of a search's attribute mask. A search returns normal
// files always, and hidden, system and directory entries only when the mask has their bit.
inline constexpr std::uint8_t ATTR_HIDDEN = 0x02;
inline constexpr std::uint8_t ATTR_SYSTEM = 0x04;
inline constexpr std::uint8_t ATTR_DIRECTORY = 0x10;
inline constexpr std::uint8_t ATTR_ARCHIVE = 0x20;

inline constexpr std::size_t DOS_NAME_MAX = 12;  // an 8.3 name with its dot

struct FindRecord {
    std::array<std::uint8_t, 21> reserved{};    // the layer's own: which search, and where in it
    std::uint8_t attribute = 0;                 // directory 10h alone; a file 20h
    std::array<std::uint8_t, 2> packed_time{};  // little-endian, see time()
    std::array<std::uint8_t, 2> packed_date{};  // little-endian, see date()
    std::array<std::uint8_t, 4> packed_size{};  // little-endian, see size()
    std::array<char, DOS_NAME_MAX + 1> name{};  // the entry's name, NUL-terminated

    // Local time of the last change: hours << 11 | minutes << 5 | seconds / 2.
    std::uint16_t time() const { return word(packed_time); }
    // Its date: (year - 1980) << 9 | month << 5 | day.
    std::uint16_t date() const { return word(packed_date); }
    // Size in bytes (0 for a directory, FFFFFFFFh for any larger file).
    std::uint32_t size() const {
        return static_cast<std::uint32_t>(word({packed_size[0], packed_size[1]})) |
               static_cast<std::uint32_t>(word({packed_size[2], packed_size[3]})) << 16;
    }
    // The name up to its terminator, in the case the host keeps it.
    std::string_view file_name() const {
        const auto end = std::find(name.begin(), name.end(), '\0');
        return std::string_view(name.data(), static_cast<std::size_t>(end - name.begin()));
    }

private:
    static std::uint16_t word(std::array<std::uint8_t, 2> bytes) {
        return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
    }
};

static_assert(sizeof(FindRecord) == 43, "the DOS find record is 43 bytes");
static_assert(offsetof(FindRecord, attribute) == 21);
static_assert(offsetof(FindRecord, packed_time) == 22);
static_assert(offsetof(FindRecord, packed_date) == 24);
static_assert(offsetof(FindRecord, packed_size) == 26);
static_assert(offsetof(FindRecord, name) == 30);

}  // namespace dos

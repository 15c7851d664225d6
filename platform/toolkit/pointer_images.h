// The mouse pointer's two images, drawn by the display over the frame: the arrow (normal)
// and the hourglass (wait). Rows of characters: '#' black, '.' white, ' ' transparent.
#pragma once

#include <array>

struct PointerPicture {
    int hotColumn;
    int hotLine;
    std::array<const char*, 19> rows;
};

inline constexpr PointerPicture kArrowPointer = {
    0,
    0,
    {
        "#           ",  "##          ", "#.#         ", "#..#        ", "#...#       ",
        "#....#      ",  "#.....#     ", "#......#    ", "#.......#   ", "#........#  ",
        "#.....#####  ", "#..#..#     ", "#.# #..#    ", "##  #..#    ", "#    #..#   ",
        "     #..#   ",  "      ##    ", "            ", "            ",
    }};

inline constexpr PointerPicture kWaitPointer = {
    6,
    9,
    {
        "#############", "#...........#", " #.........# ", " #.#.#.#.#.# ", "  #.#.#.#.#  ",
        "   #.#.#.#   ", "    #.#.#    ", "     #.#     ", "      #      ", "     #.#     ",
        "    #...#    ", "   #..#..#   ", "  #...#...#  ", " #...#.#...# ", " #..#.#.#..# ",
        "#..#.#.#.#..#", "#############", "             ", "             ",
    }};

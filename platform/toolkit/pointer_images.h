// The mouse pointer's two images, drawn by the display over the frame: the arrow (normal)
// and the hourglass (wait). Rows of characters: '#' black, '.' white, ' ' transparent.
#pragma once

#include <array>

struct PointerImage {
    int hotColumn;
    int hotLine;
    std::array<const char*, 19> rows;
};

inline constexpr PointerImage kArrowPointer = {0, 0, {
    "#           ",
    "##          ",
    "#.#         ",
    "#..#        ",
    "#...#       ",
    "#....#      ",
    "#.....#     ",
    "#......#    ",
    "#.......#   ",
    "#........#  ",
    "#.....#####  ",
    "#..#..#     ",
    "#.# #..#    ",
    "##  #..#    ",
    "#    #..#   ",
    "     #..#   ",
    "      ##    ",
    "            ",
    "            ",
}};

inline constexpr PointerImage kWaitPointer = {6, 9, {
    "#############",
    "#...........#",
    " #.........# ",
    " #.#.#.#.#.# ",
    "  #.#.#.#.#  ",
    "   #.#.#.#   ",
    "    #.#.#    ",
    "     #.#     ",
    "      #      ",
    "     #.#     ",
    "    #...#    ",
    "   #..#..#   ",
    "  #...#...#  ",
    " #...#.#...# ",
    " #..#.#.#..# ",
    "#..#.#.#.#..#",
    "#############",
    "             ",
    "             ",
}};

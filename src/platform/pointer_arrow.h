// The mouse pointer the window draws over the picture: a white arrow with a black outline.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/picture_geometry.h"
#include "platform/video_mode.h"

namespace platform {

// "#" black outline, "o" white, "." the picture shows through. The hot spot is the tip, at
// the top left corner.
using ArrowRows = std::array<std::string_view, 16>;

inline constexpr ArrowRows kArrow{
    "#..........",  //
    "##.........",  //
    "#o#........",  //
    "#oo#.......",  //
    "#ooo#......",  //
    "#oooo#.....",  //
    "#ooooo#....",  //
    "#oooooo#...",  //
    "#ooooooo#..",  //
    "#oooooooo#.",  //
    "#ooooo####.",  //
    "#oo#oo#....",  //
    "#o#.#oo#...",  //
    "##..#oo#...",  //
    ".....#oo#..",  //
    ".....####..",  //
};

// CGA pixels are twice as wide, so its arrow has half the columns.
inline constexpr ArrowRows kNarrowArrow{
    "#.....",  //
    "##....",  //
    "#o#...",  //
    "#o#...",  //
    "#oo#..",  //
    "#oo#..",  //
    "#ooo#.",  //
    "#ooo#.",  //
    "#oooo#",  //
    "#oo###",  //
    "#o#o#.",  //
    "##.#o#",  //
    "...#o#",  //
    "...#o#",  //
    "...#o#",  //
    "...###",  //
};

const ArrowRows& arrowFor(VideoMode mode);

// Draws the arrow with its tip on `tip` into a picture of the mode's size (0x00RRGGBB),
// clipped to it.
void drawArrow(std::uint32_t* pixels, Size size, Point tip, const ArrowRows& arrow);

}  // namespace platform

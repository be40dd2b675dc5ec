// The program's icon, drawn from the game's own square artwork (the window's and the installed).
#pragma once

#include <cstdint>
#include <vector>

namespace launcher {

// A square picture, 0xAARRGGBB row by row.
struct IconPicture {
  int size = 0;
  std::vector<std::uint32_t> pixels;
};

// The icon at `size` x `size`: below 32 pixels one covered square with a mine on it, from 32 on
// a corner of the field on its green (a mine, a gold square, counts and a covered square). The
// squares are drawn on a virtual VGA display with the game's palette and scaled nearest
// neighbour: by the largest whole factor, centred on transparency, when that fills at least
// 80% of the icon; otherwise stretched over it all.
IconPicture iconPicture(int size);

}  // namespace launcher

// The rules every board keeps, in one place: its limits, the exclusion block and the free
// squares it leaves.
#pragma once

#include <array>
#include <cstdint>

#include "art/square_grid.h"

namespace game {

using art::Square;

// The square tables' capacity; the opening screen keeps boards to 20 x 31 (CGA 15 x 30).
inline constexpr int MaxBoardRows = 21;
inline constexpr int MaxBoardColumns = 32;

// The four squares at the top-left corner, which hold no mine when a board is filled, so that
// the first square is always safe and its neighbours too.
inline constexpr std::array<Square, 4> kExclusionBlock{{{0, 0}, {0, 1}, {1, 0}, {1, 1}}};

// The squares a board keeps beside its mines and gold bars: the exclusion block's, or the
// placement of a new board could never end.
inline constexpr int kFreeSquares = static_cast<int>(kExclusionBlock.size());

// Whether a board of rows x columns has room for the mines, the gold bars and the free squares.
// Worked out in 64 bits: values read from files may be anything 16 bits hold.
constexpr bool hasRoomFor(std::int64_t rows, std::int64_t columns, std::int64_t mines,
                          std::int64_t goldBars) {
  return rows * columns >= mines + goldBars + kFreeSquares;
}

}  // namespace game

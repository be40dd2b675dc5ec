// Where a pixel lies in a picture stored row by row: sizes and offsets as std::size_t, each
// coordinate widened before the arithmetic, so no product of two ints can overflow.
#pragma once

#include <cassert>
#include <cstddef>

namespace platform {

constexpr std::size_t pixelCount(int width, int height) {
  assert(width >= 0 && height >= 0);
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// The offset of (x, y) in a picture `width` pixels across; the caller has clipped x and y.
constexpr std::size_t pixelIndex(int x, int y, int width) {
  assert(x >= 0 && y >= 0);
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x);
}

}  // namespace platform

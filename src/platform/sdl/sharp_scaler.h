// The sharp scaler: a picture enlarged to any size with square-edged pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::sdl {

// One target pixel along one axis: the blend of two source pixels.
struct AxisSample {
  int first;
  int second;
  int weightSecond;  // 0..256; 0 where the target pixel lies inside one source pixel
  friend constexpr bool operator==(AxisSample, AxisSample) = default;
};

// "Sharp bilinear" along one axis: the source is enlarged by the whole factor that reaches
// the target length (nearest neighbour), then smoothly brought to the target length. A whole
// factor therefore gives plain nearest neighbour, and otherwise each source pixel is a block
// of even width with at most one blended pixel at each of its edges.
std::vector<AxisSample> sharpAxis(int sourceLength, int targetLength);

struct Picture {
  const std::uint32_t* pixels;  // 0x00RRGGBB
  int width;
  int height;
  int pitch;  // pixels from one row to the next
};

struct Target {
  std::uint32_t* pixels;
  int width;
  int height;
  int pitch;
};

// Scales `source` onto the whole of `target`.
void scaleSharp(const Picture& source, const Target& target);

}  // namespace platform::sdl

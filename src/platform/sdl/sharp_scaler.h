// The sharp scaler: a picture enlarged to any size with square-edged pixels, whole or in parts.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/picture_geometry.h"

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

// Source colours on demand: `count` pixels of source row `y` from column `x`, valid until
// the next call.
using SourceRow = std::function<const std::uint32_t*(int y, int x, int count)>;

// Scales a source of one size onto a target of another, any part at a time: a part of the
// target is made from the source pixels it shows and nothing else, so presenting only what
// changed gives the same pixels as scaling the whole picture.
class SharpScaler {
 public:
  SharpScaler(Size source, Size target);
  Size source() const { return source_; }
  Size target() const { return target_; }

  // The target pixels that show any of the source pixels in `sourceArea` (clipped to it).
  Rect targetAreaOf(const Rect& sourceArea) const;

  // Draws `targetArea` of the target into `out`, whose first pixel is the area's top left.
  void draw(const SourceRow& sourceRow, const Rect& targetArea, const Target& out);

 private:
  const std::uint32_t* enlargedRow(const SourceRow& sourceRow, int y, int keepY, int x1, int x2);

  Size source_;
  Size target_;
  std::vector<AxisSample> columns_;
  std::vector<AxisSample> rows_;
  int wholeFactorX_;  // the whole factor across, or 0 when it is not whole
  int wholeFactorY_;  // the same down
  // Two source rows enlarged across the current area, kept while the target rows use them.
  std::vector<std::uint32_t> slots_[2];
  int slotRow_[2] = {-1, -1};
};

// Scales all of `source` onto all of `target`.
void scaleSharp(const Picture& source, const Target& target);

}  // namespace platform::sdl

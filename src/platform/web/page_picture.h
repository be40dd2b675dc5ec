// The picture the page shows: the screen through the palette as RGBA, the pointer drawn over
// it, and the band of rows that changed since the last picture.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display_adapter.h"
#include "platform/picture_geometry.h"

namespace platform::web {

// Rows first .. first + count - 1 of the picture.
struct RowBand {
  int first = 0;
  int count = 0;
  friend constexpr bool operator==(RowBand, RowBand) = default;
};

// Keeps the last picture, so that a small change (the game clock, the pointer) costs only the
// rows it touched: on a page the drawing is the program's main cost while it waits. What the
// screen changed comes from the display's damage record, which an update takes.
class PagePicture {
 public:
  // Brings the picture up to the screen, with the pointer's tip at `pointerTip` (a mode pixel)
  // when given. Returns the rows that differ from the last picture, or none.
  std::optional<RowBand> update(DisplayAdapter& display, std::optional<Point> pointerTip);
  // Forgets the last picture: the next update gives every row.
  void invalidate() { valid_ = false; }

  // RGBA bytes (R, G, B, 255 a pixel), row by row at the mode's size.
  const std::uint8_t* rgba() const { return reinterpret_cast<const std::uint8_t*>(pixels_.data()); }
  Size size() const { return size_; }

 private:
  void convertRows(const DisplayAdapter& display, RowBand band);

  bool valid_ = false;
  Size size_{0, 0};
  std::vector<std::uint32_t> pixels_;  // each pixel's RGBA bytes, read as one number
  std::array<std::uint32_t, 16> colors_{};
  std::optional<Point> pointerTip_;
  VideoMode mode_ = VideoMode::Text03h;
};

}  // namespace platform::web

// The display adapter's shapes: Bresenham lines, boxes, ellipse outlines and paint.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/display_adapter.h"
#include "platform/pixel_index.h"

namespace platform {

namespace {

__extension__ typedef __int128 Wide;

}  // namespace

// Step i along the major axis lands on minor offset round(i * minorLength / majorLength),
// halves away from the start. Only the steps whose major coordinate is on the screen are
// walked, so far-off end points cost nothing.
void DisplayAdapter::line(int x1, int y1, int x2, int y2, int attribute) {
  const std::int64_t dx = std::int64_t{x2} - x1;
  const std::int64_t dy = std::int64_t{y2} - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t majorStart = xMajor ? x1 : y1;
  const std::int64_t minorStart = xMajor ? y1 : x1;
  const std::int64_t majorLimit = xMajor ? width() : height();
  if (major == 0) {
    setPixel(x1, y1, attribute);
    return;
  }
  // Steps i in [first, last] put the major coordinate inside 0 .. majorLimit - 1.
  std::int64_t first = 0;
  std::int64_t last = major;
  if (majorStep > 0) {
    first = std::max(first, -majorStart);
    last = std::min(last, majorLimit - 1 - majorStart);
  } else {
    first = std::max(first, majorStart - (majorLimit - 1));
    last = std::min(last, majorStart);
  }
  if (first > last) return;
  // Offset numerator: 2 * i * minor + major, divided by 2 * major.
  Wide numerator = Wide{2} * first * minor + major;
  const Wide denominator = Wide{2} * major;
  std::int64_t offset = static_cast<std::int64_t>(numerator / denominator);
  Wide remainder = numerator % denominator;
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t a = majorStart + i * majorStep;
    const std::int64_t b = minorStart + offset * minorStep;
    if (b >= INT32_MIN && b <= INT32_MAX) {
      if (xMajor) {
        setPixel(static_cast<int>(a), static_cast<int>(b), attribute);
      } else {
        setPixel(static_cast<int>(b), static_cast<int>(a), attribute);
      }
    }
    remainder += Wide{2} * minor;
    while (remainder >= denominator) {
      remainder -= denominator;
      ++offset;
    }
  }
}

void DisplayAdapter::box(int x1, int y1, int x2, int y2, int attribute) {
  horizontalSpan(x1, x2, y1, attribute);
  horizontalSpan(x1, x2, y2, attribute);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), height() - 1);
  for (int y = top; y <= bottom; ++y) {
    setPixel(x1, y, attribute);
    setPixel(x2, y, attribute);
  }
}

void DisplayAdapter::fillBox(int x1, int y1, int x2, int y2, int attribute) {
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), height() - 1);
  for (int y = top; y <= bottom; ++y) horizontalSpan(x1, x2, y, attribute);
}

namespace {

// round(length * sqrt(1 - (t / span)^2)) for 0 <= t <= span, span > 0, halves rounded up:
// the largest k with k == 0 or (2k - 1)^2 * span^2 <= 4 * length^2 * (span^2 - t^2).
std::int64_t roundedExtent(std::int64_t length, std::int64_t span, std::int64_t t) {
  const Wide limit = Wide{4} * length * length * (Wide{span} * span - Wide{t} * t);
  const Wide spanSquared = Wide{span} * span;
  auto fits = [&](std::int64_t k) {
    if (k <= 0) return true;
    const Wide odd = Wide{2} * k - 1;
    return odd * odd * spanSquared <= limit;
  };
  const long double ratio = static_cast<long double>(t) / static_cast<long double>(span);
  auto k = static_cast<std::int64_t>(
      std::floor(static_cast<long double>(length) * std::sqrt(1.0L - ratio * ratio) + 0.5L));
  k = std::clamp<std::int64_t>(k, 0, length);
  while (k < length && fits(k + 1)) ++k;
  while (k > 0 && !fits(k)) --k;
  return k;
}

// The offsets t in 0..radius for which centre + t or centre - t lies in 0..limit - 1.
template <typename Visit>
void forVisibleOffsets(std::int64_t centre, std::int64_t radius, std::int64_t limit, Visit visit) {
  // Right of (or below) the centre, then left of (or above) it; an offset on both sides once.
  const std::int64_t rightFirst = std::max<std::int64_t>(0, -centre);
  const std::int64_t rightLast = std::min(radius, limit - 1 - centre);
  const std::int64_t leftFirst = std::max<std::int64_t>(0, centre - (limit - 1));
  const std::int64_t leftLast = std::min(radius, centre);
  for (std::int64_t t = rightFirst; t <= rightLast; ++t) visit(t);
  for (std::int64_t t = leftFirst; t <= leftLast; ++t) {
    if (t < rightFirst || t > rightLast) visit(t);
  }
}

}  // namespace

// The outline is every column's nearest row on the curve together with every row's nearest
// column: each alone leaves gaps where the curve is steep (or flat), together they close it.
void DisplayAdapter::ellipse(int centerX, int centerY, int radiusX, int radiusY, int attribute) {
  if (radiusX < 0 || radiusY < 0) return;
  const std::int64_t cx = centerX;
  const std::int64_t cy = centerY;
  const std::int64_t rx = radiusX;
  const std::int64_t ry = radiusY;
  auto plot = [&](std::int64_t x, std::int64_t y) {
    if (x >= 0 && y >= 0 && x < width() && y < height()) {
      setPixel(static_cast<int>(x), static_cast<int>(y), attribute);
    }
  };
  auto plotFour = [&](std::int64_t dx, std::int64_t dy) {
    plot(cx + dx, cy + dy);
    plot(cx - dx, cy + dy);
    plot(cx + dx, cy - dy);
    plot(cx - dx, cy - dy);
  };
  forVisibleOffsets(cx, rx, width(), [&](std::int64_t dx) {
    plotFour(dx, rx == 0 ? ry : roundedExtent(ry, rx, dx));
  });
  forVisibleOffsets(cy, ry, height(), [&](std::int64_t dy) {
    plotFour(ry == 0 ? rx : roundedExtent(rx, ry, dy), dy);
  });
}

namespace {

struct FillSeed {
  int x;
  int y;
};

// One PAINT over a framebuffer: which pixels the fill may still take, and its runs.
class ScanlineFill {
 public:
  ScanlineFill(std::vector<std::uint8_t>& pixels, Size size, int border, std::uint8_t fill)
      : pixels_(pixels),
        visited_(pixels.size(), false),
        size_(size),
        border_(border),
        fill_(fill) {}

  // Neither the border nor taken by this fill already.
  bool open(int x, int y) const {
    const std::size_t at = pixelIndex(x, y, size_.width);
    return !visited_[at] && pixels_[at] != border_;
  }

  // Paints the whole run of open pixels through `seed`; returns its first and last column.
  std::pair<int, int> paintRun(FillSeed seed) {
    int left = seed.x;
    int right = seed.x;
    while (left > 0 && open(left - 1, seed.y)) --left;
    while (right < size_.width - 1 && open(right + 1, seed.y)) ++right;
    for (int x = left; x <= right; ++x) {
      const std::size_t at = pixelIndex(x, seed.y, size_.width);
      visited_[at] = true;
      pixels_[at] = fill_;
    }
    return {left, right};
  }

  // Queues the first pixel of every run of open pixels on row `y` from `left` to `right`.
  void queueRuns(int y, int left, int right, std::vector<FillSeed>& seeds) const {
    if (y < 0 || y >= size_.height) return;
    bool inRun = false;
    for (int x = left; x <= right; ++x) {
      const bool isOpen = open(x, y);
      if (isOpen && !inRun) seeds.push_back({x, y});
      inRun = isOpen;
    }
  }

 private:
  std::vector<std::uint8_t>& pixels_;
  std::vector<bool> visited_;
  Size size_;
  int border_;
  std::uint8_t fill_;
};

}  // namespace

// Scanline fill: each run of fillable pixels is painted whole, and the rows above and below
// it are searched for runs still to do. A visited map keeps a fill that equals the border,
// or pixels already in the fill colour, from being taken twice.
void DisplayAdapter::paint(int x, int y, int fillAttribute, int borderAttribute) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  ScanlineFill fill(pixels_, Size{width(), height()}, mask(borderAttribute),
                    static_cast<std::uint8_t>(mask(fillAttribute)));
  if (!fill.open(x, y)) return;
  std::vector<FillSeed> seeds{{x, y}};
  while (!seeds.empty()) {
    const FillSeed seed = seeds.back();
    seeds.pop_back();
    if (!fill.open(seed.x, seed.y)) continue;
    const auto [left, right] = fill.paintRun(seed);
    damage_.addSpan(seed.y, left, right);
    fill.queueRuns(seed.y - 1, left, right, seeds);
    fill.queueRuns(seed.y + 1, left, right, seeds);
  }
  ++changes_;
}
}  // namespace platform

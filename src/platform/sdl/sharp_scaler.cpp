// The sharp scaler: a picture enlarged to any size with square-edged pixels, whole or in parts.
#include "platform/sdl/sharp_scaler.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {
namespace {

// Enlarges pictures by looking up, for each target pixel, which one or two source pixels it shows
// on each axis and mixing them by weight. sharpAxis works out those samples once per axis when a
// SharpScaler is built; targetAreaOf searches them to turn a changed source area into the target
// area to redraw, and draw follows them to fill it. Rows are enlarged across first, through
// enlargedRow, and then blended down. The two row slots are shared between draw and enlargedRow
// and hold good for a single draw.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, int weightB) {
  if (weightB == 0 || a == b) return a;
  const std::uint32_t weightA = 256 - static_cast<std::uint32_t>(weightB);
  const auto w = static_cast<std::uint32_t>(weightB);
  const std::uint32_t redBlue =
      (((a & 0xFF00FF) * weightA + (b & 0xFF00FF) * w + 0x800080) >> 8) & 0xFF00FF;
  const std::uint32_t green =
      (((a & 0x00FF00) * weightA + (b & 0x00FF00) * w + 0x008000) >> 8) & 0x00FF00;
  return redBlue | green;
}

// The target pixels [first, last) along an axis that show a source pixel of [from, to).
std::pair<int, int> targetSpanOf(const std::vector<AxisSample>& samples, int from, int to) {
  // Both searches rely on the samples never stepping backwards along the axis. For 2 pixels shown
  // on 3 the samples are (0,0), (0,1), (1,1), so source pixel 1 gives the span [1, 3), its blended
  // edge included.
  const auto first = std::partition_point(samples.begin(), samples.end(),
                                          [from](const AxisSample& s) { return s.second < from; });
  const auto last = std::partition_point(first, samples.end(),
                                         [to](const AxisSample& s) { return s.first < to; });
  return {static_cast<int>(first - samples.begin()), static_cast<int>(last - samples.begin())};
}

int wholeFactor(int sourceLength, int targetLength) {
  // 640 to 1280 gives 2, 640 to 1000 gives 0; the test for a positive length comes first to keep
  // the remainder from dividing by zero.
  return sourceLength > 0 && targetLength % sourceLength == 0 ? targetLength / sourceLength : 0;
}

}  // namespace

std::vector<AxisSample> sharpAxis(int sourceLength, int targetLength) {
  std::vector<AxisSample> samples;
  if (sourceLength <= 0 || targetLength <= 0) return samples;
  samples.reserve(static_cast<std::size_t>(targetLength));
  // Rounded up, so the enlarged length is at least the target's: 640 to 1000 takes factor 2 and
  // goes through 1280.
  const std::int64_t factor =
      std::max<std::int64_t>(1, (targetLength + sourceLength - 1) / sourceLength);
  const std::int64_t enlarged = factor * sourceLength;
  const std::int64_t twiceTarget = 2 * std::int64_t{targetLength};
  for (int i = 0; i < targetLength; ++i) {
    // The middle of target pixel i, in enlarged pixels, minus one half, times 2 * target.
    const std::int64_t position = (2 * std::int64_t{i} + 1) * enlarged - targetLength;
    const std::int64_t low = std::clamp<std::int64_t>(position / twiceTarget, 0, enlarged - 1);
    const std::int64_t high = std::min(low + 1, enlarged - 1);
    const int first = static_cast<int>(low / factor);
    const int second = static_cast<int>(high / factor);
    // The remainder of the division, scaled to 256ths. For 2 pixels shown on 3, pixel 1 has
    // position 9 and twiceTarget 6: low is 1, high is 2, and the weight is 3 * 256 / 6 = 128.
    const int weight =
        first == second ? 0 : static_cast<int>((position - low * twiceTarget) * 256 / twiceTarget);
    // With no weight the second pixel must not be named, or targetSpanOf would count this target
    // pixel as showing it.
    samples.push_back(AxisSample{first, weight == 0 ? first : second, weight});
  }
  return samples;
}

SharpScaler::SharpScaler(Size source, Size target)
    : source_(source),
      target_(target),
      columns_(sharpAxis(source.width, target.width)),
      rows_(sharpAxis(source.height, target.height)),
      wholeFactorX_(wholeFactor(source.width, target.width)),
      wholeFactorY_(wholeFactor(source.height, target.height)) {}

Rect SharpScaler::targetAreaOf(const Rect& sourceArea) const {
  const int x1 = std::max(sourceArea.x, 0);
  const int y1 = std::max(sourceArea.y, 0);
  const int x2 = std::min(sourceArea.x + sourceArea.width, source_.width);
  const int y2 = std::min(sourceArea.y + sourceArea.height, source_.height);
  if (x1 >= x2 || y1 >= y2) return Rect{0, 0, 0, 0};
  // With both factors whole nothing is blended, so multiplying gives the area: at factor 2, source
  // columns 3 to 4 become target columns 6 to 9.
  if (wholeFactorX_ > 0 && wholeFactorY_ > 0) {
    return Rect{x1 * wholeFactorX_, y1 * wholeFactorY_, (x2 - x1) * wholeFactorX_,
                (y2 - y1) * wholeFactorY_};
  }
  const auto [left, right] = targetSpanOf(columns_, x1, x2);
  const auto [top, bottom] = targetSpanOf(rows_, y1, y2);
  return Rect{left, top, right - left, bottom - top};
}

// Source row y across target columns [x1, x2), in slot order so that the row of `keepY`
// (the other row a blended target row needs) stays.
const std::uint32_t* SharpScaler::enlargedRow(const SourceRow& sourceRow, int y, int keepY, int x1,
                                              int x2) {
  // Going down the target, many rows show the same source row, and the lower row of one blend
  // often becomes the upper row of a later one.
  for (int slot = 0; slot < 2; ++slot) {
    if (slotRow_[slot] == y) return slots_[slot].data();
  }
  // draw holds pointers into both slots while it blends, so the slot with the other row must not
  // be overwritten.
  const int slot = slotRow_[0] == keepY ? 1 : 0;
  slotRow_[slot] = y;
  std::uint32_t* out = slots_[slot].data();
  const int sourceX = columns_[static_cast<std::size_t>(x1)].first;
  // Only the source columns this span shows are asked for, so `in` starts at sourceX and each
  // index below subtracts it.
  const int sourceCount = columns_[static_cast<std::size_t>(x2 - 1)].second - sourceX + 1;
  const std::uint32_t* in = sourceRow(y, sourceX, sourceCount);  // from column sourceX
  if (wholeFactorX_ == 1) {
    std::memcpy(out, in + (x1 - sourceX),
                static_cast<std::size_t>(x2 - x1) * sizeof(std::uint32_t));
  } else if (wholeFactorX_ > 1) {
    // Each source pixel a run of the same colour.
    for (int x = x1; x < x2;) {
      const int column = x / wholeFactorX_;
      // The span may start or end inside a run: at factor 3, columns 4 to 7 take two pixels of
      // source column 1 and two of column 2.
      const int end = std::min((column + 1) * wholeFactorX_, x2);
      std::fill(out + (x - x1), out + (end - x1), in[column - sourceX]);
      x = end;
    }
  } else {
    for (int x = x1; x < x2; ++x) {
      const AxisSample& c = columns_[static_cast<std::size_t>(x)];
      out[x - x1] = blend(in[c.first - sourceX], in[c.second - sourceX], c.weightSecond);
    }
  }
  return out;
}

void SharpScaler::draw(const SourceRow& sourceRow, const Rect& targetArea, const Target& out) {
  const int x1 = std::max(targetArea.x, 0);
  const int x2 = std::min(targetArea.x + targetArea.width, target_.width);
  const int y1 = std::max(targetArea.y, 0);
  const int y2 = std::min(targetArea.y + targetArea.height, target_.height);
  if (x1 >= x2 || y1 >= y2) return;
  const auto width = static_cast<std::size_t>(x2 - x1);
  for (std::vector<std::uint32_t>& slot : slots_) slot.resize(width);
  // Rows kept from an earlier draw may cover other columns or hold old colours, so each draw
  // starts with none.
  slotRow_[0] = slotRow_[1] = -1;
  for (int y = y1; y < y2; ++y) {
    const AxisSample& r = rows_[static_cast<std::size_t>(y)];
    // Counted from the unclipped area: if it starts at x = -2, the first pixel drawn lands in
    // column 2 of `out`.
    std::uint32_t* row =
        out.pixels + std::int64_t{y - targetArea.y} * out.pitch + (x1 - targetArea.x);
    if (r.weightSecond == 0) {
      std::memcpy(row, enlargedRow(sourceRow, r.first, -1, x1, x2), width * sizeof(std::uint32_t));
      continue;
    }
    // Each call names the other's row as the one to keep, so fetching the lower row leaves `upper`
    // intact.
    const std::uint32_t* upper = enlargedRow(sourceRow, r.first, r.second, x1, x2);
    const std::uint32_t* lower = enlargedRow(sourceRow, r.second, r.first, x1, x2);
    for (std::size_t x = 0; x < width; ++x) row[x] = blend(upper[x], lower[x], r.weightSecond);
  }
}

void scaleSharp(const Picture& source, const Target& target) {
  // An empty source would leave the axis tables empty, and draw, which clips to the target alone,
  // would index them.
  if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0) return;
  SharpScaler scaler(Size{source.width, source.height}, Size{target.width, target.height});
  scaler.draw(
      [&source](int y, int x, int) { return source.pixels + std::int64_t{y} * source.pitch + x; },
      Rect{0, 0, target.width, target.height}, target);
}

}  // namespace platform::sdl

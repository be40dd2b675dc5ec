// The sharp scaler: a picture enlarged to any size with square-edged pixels.
#include "platform/sdl/sharp_scaler.h"

#include <algorithm>
#include <cstring>

namespace platform::sdl {
namespace {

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

void scaleRow(const std::uint32_t* source, const std::vector<AxisSample>& columns,
              std::uint32_t* out) {
  for (std::size_t x = 0; x < columns.size(); ++x) {
    const AxisSample& c = columns[x];
    out[x] = blend(source[c.first], source[c.second], c.weightSecond);
  }
}

}  // namespace

std::vector<AxisSample> sharpAxis(int sourceLength, int targetLength) {
  std::vector<AxisSample> samples;
  if (sourceLength <= 0 || targetLength <= 0) return samples;
  samples.reserve(static_cast<std::size_t>(targetLength));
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
    const int weight =
        first == second ? 0 : static_cast<int>((position - low * twiceTarget) * 256 / twiceTarget);
    samples.push_back(AxisSample{first, weight == 0 ? first : second, weight});
  }
  return samples;
}

void scaleSharp(const Picture& source, const Target& target) {
  if (source.width <= 0 || source.height <= 0 || target.width <= 0 || target.height <= 0) return;
  const std::vector<AxisSample> columns = sharpAxis(source.width, target.width);
  const std::vector<AxisSample> rows = sharpAxis(source.height, target.height);
  // Each source row is enlarged sideways once and kept while the target rows still use it.
  std::vector<std::uint32_t> firstRow(static_cast<std::size_t>(target.width));
  std::vector<std::uint32_t> secondRow(firstRow.size());
  int firstSource = -1;
  int secondSource = -1;
  // The row of `sourceRow`, enlarged sideways, without evicting the row of `keepRow`.
  auto enlargedRow = [&](int sourceRow, int keepRow) -> const std::uint32_t* {
    if (sourceRow == firstSource) return firstRow.data();
    if (sourceRow == secondSource) return secondRow.data();
    const bool replaceFirst =
        secondSource == keepRow || (firstSource != keepRow && firstSource < secondSource);
    int& slotSource = replaceFirst ? firstSource : secondSource;
    std::vector<std::uint32_t>& slot = replaceFirst ? firstRow : secondRow;
    slotSource = sourceRow;
    scaleRow(source.pixels + std::int64_t{sourceRow} * source.pitch, columns, slot.data());
    return slot.data();
  };
  for (int y = 0; y < target.height; ++y) {
    const AxisSample& r = rows[static_cast<std::size_t>(y)];
    std::uint32_t* out = target.pixels + std::int64_t{y} * target.pitch;
    if (r.weightSecond == 0) {
      std::memcpy(out, enlargedRow(r.first, -1), firstRow.size() * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* upper = enlargedRow(r.first, r.second);
    const std::uint32_t* lower = enlargedRow(r.second, r.first);
    for (int x = 0; x < target.width; ++x) out[x] = blend(upper[x], lower[x], r.weightSecond);
  }
}

}  // namespace platform::sdl

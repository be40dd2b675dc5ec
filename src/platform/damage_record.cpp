// What a screen's pixels changed since a front end last presented them: a span a row.
#include "platform/damage_record.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace platform {
namespace {

// A rectangle may take in this many clean pixels beyond its damage before it is split: small
// pieces are cheaper joined than presented one by one.
constexpr std::int64_t kCleanAllowance = 4096;

}  // namespace

void DamageRecord::resize(Size size) {
  size_ = size;
  rows_.assign(static_cast<std::size_t>(std::max(size.height, 0)), Span{0, 0});
  firstRow_ = std::numeric_limits<int>::max();
  lastRow_ = -1;
  addAll();
}

void DamageRecord::addSpan(int y, int x1, int x2) {
  Span& row = rows_[static_cast<std::size_t>(y)];
  if (row.left >= row.right) {
    row = Span{x1, x2 + 1};
  } else {
    row.left = std::min(row.left, x1);
    row.right = std::max(row.right, x2 + 1);
  }
  firstRow_ = std::min(firstRow_, y);
  lastRow_ = std::max(lastRow_, y);
}

void DamageRecord::addBlock(int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y) addSpan(y, x1, x2);
}

void DamageRecord::addAll() {
  if (size_.width > 0 && size_.height > 0) addBlock(0, 0, size_.width - 1, size_.height - 1);
}

void DamageRecord::clear() {
  for (int y = firstRow_; y <= lastRow_; ++y) rows_[static_cast<std::size_t>(y)] = Span{0, 0};
  firstRow_ = std::numeric_limits<int>::max();
  lastRow_ = -1;
}

std::vector<Rect> DamageRecord::rects() const {
  std::vector<Rect> result;
  std::optional<Rect> open;
  std::int64_t damagedInOpen = 0;
  auto close = [&] {
    if (open) result.push_back(*open);
    open.reset();
  };
  for (int y = firstRow_; y <= lastRow_; ++y) {
    const Span row = rows_[static_cast<std::size_t>(y)];
    if (row.left >= row.right) {
      close();
      continue;
    }
    const std::int64_t width = row.right - row.left;
    if (open) {
      const int left = std::min(open->x, row.left);
      const int right = std::max(open->x + open->width, row.right);
      const std::int64_t area = std::int64_t{right - left} * (open->height + 1);
      if (area <= 2 * (damagedInOpen + width) + kCleanAllowance) {
        *open = Rect{left, open->y, right - left, open->height + 1};
        damagedInOpen += width;
        continue;
      }
      close();
    }
    open = Rect{row.left, y, row.right - row.left, 1};
    damagedInOpen = width;
  }
  close();
  return result;
}

}  // namespace platform

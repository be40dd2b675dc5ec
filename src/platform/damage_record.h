// What a screen's pixels changed since a front end last presented them: a span a row.
#pragma once

#include <limits>
#include <vector>

#include "platform/picture_geometry.h"

namespace platform {

// Each row keeps the one span of columns written on it; a front end takes the record as
// rectangles when it presents and starts a new one.
class DamageRecord {
 public:
  // A new screen size: everything is damaged.
  void resize(Size size);
  // Columns x1..x2 of row y, both included; the caller clips them to the screen.
  void addSpan(int y, int x1, int x2);
  // Rows y1..y2 and columns x1..x2, all included and clipped.
  void addBlock(int x1, int y1, int x2, int y2);
  void addAll();
  void clear();
  bool empty() const { return firstRow_ > lastRow_; }

  // The damage as rectangles, top to bottom. Neighbouring rows share a rectangle while it
  // stays mostly damage, so a text cell or a box is one rectangle and a long slanted line
  // a few narrow ones.
  std::vector<Rect> rects() const;

 private:
  struct Span {
    int left;
    int right;  // one past the last column; left >= right: nothing written
  };
  Size size_{0, 0};
  std::vector<Span> rows_;
  int firstRow_ = std::numeric_limits<int>::max();  // the rows that may hold spans
  int lastRow_ = -1;
};

}  // namespace platform

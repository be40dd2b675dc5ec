// A screen in one adapter's mode on a test machine, and pictures of what is drawn on it.
#pragma once

#include <string>
#include <vector>

#include "platform/video_mode.h"
#include "support/test_machine.h"
#include "toolkit/screen.h"

namespace toolkit_testing {

struct ToolkitRig {
  explicit ToolkitRig(platform::Adapter adapter, bool mousePresent = true)
      : screen{machine.pc, adapter, mousePresent} {
    machine.pc.setMode(toolkit::adapterProfile(adapter).graphicsMode);
  }

  platform::DisplayAdapter& display() { return machine.pc.display(); }
  void fill(int attribute) {
    display().fillBox(0, 0, display().width() - 1, display().height() - 1, attribute);
  }

  // The attributes of x1..x2 by y1..y2, one hexadecimal digit a pixel, one string a row.
  std::vector<std::string> picture(int x1, int y1, int x2, int y2) {
    std::vector<std::string> rows;
    for (int y = y1; y <= y2; ++y) {
      std::string row;
      for (int x = x1; x <= x2; ++x) row += "0123456789abcdef"[display().pixel(x, y) & 15];
      rows.push_back(row);
    }
    return rows;
  }

  testing_support::TestMachine machine;
  toolkit::Screen screen;
};

// The smallest rectangle holding every pixel of `attribute`, and how many there are.
struct Ink {
  int x1 = 1 << 20;
  int y1 = 1 << 20;
  int x2 = -1;
  int y2 = -1;
  int count = 0;
};

inline Ink inkOf(const platform::DisplayAdapter& display, int attribute) {
  Ink ink;
  for (int y = 0; y < display.height(); ++y) {
    for (int x = 0; x < display.width(); ++x) {
      if (display.pixel(x, y) != attribute) continue;
      ink.x1 = std::min(ink.x1, x);
      ink.y1 = std::min(ink.y1, y);
      ink.x2 = std::max(ink.x2, x);
      ink.y2 = std::max(ink.y2, y);
      ++ink.count;
    }
  }
  return ink;
}

}  // namespace toolkit_testing

// A screen of one profile for drawing single squares, and the pixels a drawing touched.
#pragma once

#include <functional>
#include <vector>

#include "art/square_grid.h"
#include "platform/pc.h"
#include "platform/pixel_index.h"
#include "toolkit/adapter_profile.h"
#include "toolkit/screen.h"

namespace art_test {

struct SquareScreen {
  explicit SquareScreen(platform::Adapter adapter) : screen{pc, adapter, false} {
    pc.display().setMode(toolkit::adapterProfile(adapter).graphicsMode);
    constexpr art::SquareGrid kGrids[] = {{168, 87, 19, 19}, {168, 60, 19, 14}, {80, 40, 10, 10}};
    grid = kGrids[static_cast<int>(adapter)];
  }
  platform::DisplayAdapter& display() { return pc.display(); }
  int at(int x, int y) const { return pc.display().pixel(x, y); }

  platform::Pc pc;
  toolkit::Screen screen;
  art::SquareGrid grid;
};

using Drawing = std::function<void(const toolkit::Screen&, const art::SquareGrid&)>;

// Which pixels a drawing changes, seen over two backgrounds so that no colour goes unseen.
inline std::vector<bool> touchedBy(platform::Adapter adapter, const Drawing& draw) {
  std::vector<bool> touched;
  for (int background : {1, 2}) {
    SquareScreen s(adapter);
    const int w = s.display().width();
    const int h = s.display().height();
    s.display().fillBox(0, 0, w - 1, h - 1, background);
    draw(s.screen, s.grid);
    touched.resize(platform::pixelCount(w, h), false);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (s.at(x, y) != background) touched[platform::pixelIndex(x, y, w)] = true;
      }
    }
  }
  return touched;
}

}  // namespace art_test

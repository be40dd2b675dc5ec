// A screen of one profile for drawing single squares, and the pixels a drawing touched.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "art/count_digits.h"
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

// --- spot checks: pixels of a picture counted by hand ------------------------------------
// They stand apart from the golden sheets (tests/data/golden), which are written from what
// the program draws: a sheet written anew from a wrong drawing still fails here.

// A rectangle of pixels from the square's top-left corner (one pixel unless it says wider or
// taller), and the attribute every one of them must show.
struct Spot {
  int dx;
  int dy;
  int attribute;
  int width = 1;
  int height = 1;
};

using Layer = void (*)(const toolkit::Screen&, const art::SquareGrid&, art::Square);

// What is drawn on one square of a profile, layer after layer (then the count digit, unless
// 0), and the spots it must show.
struct SpotCheck {
  const char* name;  // the test's name: letters and digits
  platform::Adapter adapter;
  std::vector<Layer> layers;
  int digit;
  std::vector<Spot> spots;
};

inline std::string spotCheckName(const ::testing::TestParamInfo<SpotCheck>& info) {
  return info.param.name;
}
inline void PrintTo(const SpotCheck& check, std::ostream* out) {
  *out << check.name;
}

// Draws the check on `square` and holds every pixel of its spots.
inline void expectSpots(const SpotCheck& check, art::Square square) {
  SquareScreen s(check.adapter);
  for (const Layer layer : check.layers) layer(s.screen, s.grid, square);
  if (check.digit != 0) art::drawCountDigit(s.screen, s.grid, square, check.digit);
  const int x = s.grid.left(square.column);
  const int y = s.grid.top(square.row);
  for (const Spot& spot : check.spots) {
    for (int dy = spot.dy; dy < spot.dy + spot.height; ++dy) {
      for (int dx = spot.dx; dx < spot.dx + spot.width; ++dx) {
        EXPECT_EQ(s.at(x + dx, y + dy), spot.attribute) << "pixel " << dx << "," << dy;
      }
    }
  }
}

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

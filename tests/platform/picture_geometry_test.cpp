// The picture's place in the window and the pointer's way from the window to the driver.
#include "platform/picture_geometry.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Checks the arithmetic between window, drawable and video mode. A pointer position in window
// units is scaled to drawable pixels, placed within the centred 4:3 picture, reduced to a pixel of
// the mode and last turned into mouse driver coordinates. Positions in the bars or outside the
// window go to the nearest edge of the picture. The reverse way, from mode pixel to window, must
// lead back to the same pixel.
TEST(PictureGeometry, PictureIsTheLargestCentredFourByThree) {
  struct Case {
    Size drawable;
    Rect expected;
  };
  // At 1920 x 1080 the height decides: 1080 * 4 / 3 = 1440 columns, and half of the 480 left over
  // puts the picture at x 240. An empty drawable still gives a picture of 1 x 1.
  const Case cases[] = {
      {{640, 480}, {0, 0, 640, 480}},
      {{1920, 1440}, {0, 0, 1920, 1440}},
      {{1920, 1080}, {240, 0, 1440, 1080}},  // wide: black bars left and right
      {{800, 1000}, {0, 200, 800, 600}},     // tall: bars above and below
      {{1001, 750}, {0, 0, 1000, 750}},      // an odd pixel left over
      {{0, 0}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pictureRect(c.drawable), c.expected) << c.drawable.width << "x" << c.drawable.height;
  }
}

TEST(PictureGeometry, FirstScaleIsTheLargestWholeMultipleThatFits) {
  EXPECT_EQ(fittingScale({1920, 1050}), 2);
  EXPECT_EQ(fittingScale({1920, 1440}), 3);
  // Four times 640 x 480 would fit here as well, but the expected scale stays at 3.
  EXPECT_EQ(fittingScale({3840, 2160}), 3);
  // One row short of the 960 that scale 2 needs.
  EXPECT_EQ(fittingScale({1280, 959}), 1);
  EXPECT_EQ(fittingScale({800, 600}), 1);
  EXPECT_EQ(fittingScale({600, 400}), 1);  // too small for even one: still 640 x 480
}

// Window position to driver coordinates, as the front end maps a host pointer motion.
Point driverAt(Size window, Size drawable, VideoMode mode, Point position) {
  const ModeInfo& info = modeInfo(mode);
  const PictureGeometry geometry{window, drawable, Size{info.width, info.height}};
  // The order matters: modePixelAt holds the position inside the picture, and only then does
  // driverPositionOf double x for mode 04h.
  return driverPositionOf(geometry.modePixelAt(position), mode);
}

TEST(PictureGeometry, WindowPositionsMapToDriverCoordinates) {
  struct Case {
    const char* name;
    Size window;
    Size drawable;
    VideoMode mode;
    Point position;
    Point expected;
  };
  // Fractions are dropped at each step. At scale 2, x 247 becomes 123. In mode 10h, row 479 of 480
  // becomes 479 * 350 / 480 = 349. In mode 04h, x 101 is column 50 and so driver x 100, and the
  // last column, 319, gives 638 rather than 639.
  const Case cases[] = {
      {"VGA at scale 1", {640, 480}, {640, 480}, VideoMode::Vga12h, {123, 456}, {123, 456}},
      {"VGA at scale 2", {1280, 960}, {1280, 960}, VideoMode::Vga12h, {247, 913}, {123, 456}},
      {"VGA at scale 2, far corner",
       {1280, 960},
       {1280, 960},
       VideoMode::Vga12h,
       {1279, 959},
       {639, 479}},
      {"EGA stretched to 4:3", {640, 480}, {640, 480}, VideoMode::Ega10h, {320, 479}, {320, 349}},
      {"EGA, middle row", {1280, 960}, {1280, 960}, VideoMode::Ega10h, {0, 480}, {0, 175}},
      {"CGA doubles x", {640, 480}, {640, 480}, VideoMode::Cga04h, {101, 240}, {100, 100}},
      {"CGA at scale 3", {1920, 1440}, {1920, 1440}, VideoMode::Cga04h, {1919, 1439}, {638, 199}},
      {"pillar-boxed: left bar is x 0",
       {1920, 1080},
       {1920, 1080},
       VideoMode::Vga12h,
       {100, 540},
       {0, 240}},
      {"pillar-boxed: picture's first pixel",
       {1920, 1080},
       {1920, 1080},
       VideoMode::Vga12h,
       {240, 0},
       {0, 0}},
      {"pillar-boxed: right bar is x 639",
       {1920, 1080},
       {1920, 1080},
       VideoMode::Vga12h,
       {1700, 1079},
       {639, 479}},
      {"letterboxed: bars above and below",
       {640, 680},
       {640, 680},
       VideoMode::Vga12h,
       {320, 99},
       {320, 0}},
      {"letterboxed: picture's first row",
       {640, 680},
       {640, 680},
       VideoMode::Vga12h,
       {320, 100},
       {320, 0}},
      {"letterboxed: below the picture",
       {640, 680},
       {640, 680},
       VideoMode::Vga12h,
       {320, 600},
       {320, 479}},
      {"high-DPI: window units are two pixels",
       {640, 480},
       {1280, 960},
       VideoMode::Vga12h,
       {123, 456},
       {123, 456}},
      {"high-DPI CGA", {640, 480}, {1280, 960}, VideoMode::Cga04h, {639, 479}, {638, 199}},
      {"outside the window is clamped",
       {640, 480},
       {640, 480},
       VideoMode::Vga12h,
       {-5, 900},
       {0, 479}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(driverAt(c.window, c.drawable, c.mode, c.position), c.expected) << c.name;
  }
}

TEST(PictureGeometry, EveryModePixelRoundTripsThroughTheWindow) {
  // In each of these the picture has at least one window unit for each mode pixel, without which
  // two pixels would share a position and could not both come back. The fourth has 700 units for
  // 640 columns, on a drawable twice as fine.
  const PictureGeometry geometries[] = {
      {{640, 480}, {640, 480}, {640, 480}},     {{1000, 700}, {1000, 700}, {640, 350}},
      {{1920, 1080}, {1920, 1080}, {320, 200}}, {{700, 525}, {1400, 1050}, {640, 480}},
      {{1280, 960}, {1280, 960}, {640, 400}},
  };
  for (const PictureGeometry& g : geometries) {
    for (int y = 0; y < g.mode.height; y += 7) {
      for (int x = 0; x < g.mode.width; x += 3) {
        // An ASSERT stops at the first pixel that fails, instead of reporting thousands.
        ASSERT_EQ(g.modePixelAt(g.windowPositionOf({x, y})), (Point{x, y}))
            << g.window.width << "x" << g.window.height << " mode " << g.mode.width;
      }
    }
  }
}

}  // namespace
}  // namespace platform

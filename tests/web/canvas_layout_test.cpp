// Where the page puts the picture and how large its canvas is, for stages of every shape.
#include "platform/web/canvas_layout.h"

#include <gtest/gtest.h>

namespace platform::web {
namespace {

// Checks canvasLayoutFor against a table in which each row gives a stage, a video mode and the
// expected picture box and canvas size.
struct LayoutCase {
  const char* name;
  Size stage;
  Size mode;
  CanvasLayout expected;
};

// The picture is the largest 4:3 box that fits, centred. The canvas is the mode times a whole
// number on each axis, rounded up separately: for CGA 1440 / 320 = 4.5 gives 5 and 1080 / 200 =
// 5.4 gives 6.
const LayoutCase kLayoutCases[] = {
    {"VGA at its own size", {640, 480}, {640, 480}, {{0, 0, 640, 480}, {640, 480}}},
    {"VGA doubled", {1280, 960}, {640, 480}, {{0, 0, 1280, 960}, {1280, 960}}},
    {"VGA pillar-boxed, between whole scales",
     {800, 570},
     {640, 480},
     {{20, 0, 760, 570}, {1280, 960}}},
    {"EGA stretched to 4:3", {800, 570}, {640, 350}, {{20, 0, 760, 570}, {1280, 700}}},
    {"CGA on a full HD screen", {1920, 1080}, {320, 200}, {{240, 0, 1440, 1080}, {1600, 1200}}},
    {"the text mode, letterboxed on a phone",
     {390, 700},
     {640, 400},
     {{0, 204, 390, 292}, {640, 400}}},
    {"a stage smaller than the mode", {300, 200}, {640, 480}, {{17, 0, 266, 200}, {640, 480}}},
    {"no stage yet", {0, 0}, {640, 480}, {{0, 0, 1, 1}, {640, 480}}},
};

TEST(CanvasLayout, PictureAndCanvasForEachStage) {
  for (const LayoutCase& c : kLayoutCases) {
    EXPECT_EQ(canvasLayoutFor(c.stage, c.mode), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace platform::web

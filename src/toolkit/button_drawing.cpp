// Raised buttons, faces, sunken panels, value windows, the focus ring and the press animation.
#include "toolkit/button_drawing.h"

#include <array>
#include <cstddef>

#include "toolkit/attributes.h"
#include "toolkit/pointer.h"

namespace toolkit {

namespace {

struct Ring {
  int x;  // pixels outside the record, left and right
  int y;  // above and below
  bool drawnByButton;
};
struct Bevel {
  int x;  // width left and right: the face starts x pixels in
  int y;  // height top and bottom
  // Shadow column x2 - k starts at row y1 + k + columnDrop (CGA shows one more light pixel
  // at the top-right).
  int columnDrop;
};
struct BevelColors {
  int light;
  int face;
  int shadow;
};
// A dark strip left and on top, a bright one below and on the right.
struct PressedLook {
  int dark;
  int bright;
  int left;
  int top;
  int bottom;
  int right;
};
struct BevelGeometry {
  Ring ring;
  Bevel bevel;
  BevelColors colors;
  bool valueWindowBorder;
  PressedLook pressed;
};

using namespace attribute;

// One row per adapter, in the order of platform::Adapter.
constexpr std::array<BevelGeometry, 3> kBevels{{
    // VGA
    {.ring = {.x = 2, .y = 2, .drawnByButton = true},
     .bevel = {.x = 3, .y = 3, .columnDrop = 0},
     .colors = {.light = White, .face = LightGrey, .shadow = DarkGrey},
     .valueWindowBorder = true,
     .pressed =
         {.dark = DarkGrey, .bright = LightGrey, .left = 3, .top = 3, .bottom = 3, .right = 3}},
    // EGA
    {.ring = {.x = 2, .y = 1, .drawnByButton = true},
     .bevel = {.x = 3, .y = 2, .columnDrop = 0},
     .colors = {.light = White, .face = LightGrey, .shadow = DarkGrey},
     .valueWindowBorder = true,
     .pressed =
         {.dark = DarkGrey, .bright = LightGrey, .left = 3, .top = 2, .bottom = 3, .right = 3}},
    // CGA: no ring of its own, only the focus frame's
    {.ring = {.x = 1, .y = 1, .drawnByButton = false},
     .bevel = {.x = 2, .y = 2, .columnDrop = 1},
     .colors = {.light = CgaColor3, .face = CgaColor1, .shadow = CgaColor2},
     .valueWindowBorder = false,
     .pressed =
         {.dark = Background, .bright = CgaColor3, .left = 2, .top = 2, .bottom = 2, .right = 2}},
}};
static_assert(static_cast<std::size_t>(platform::Adapter::Vga) == 0);
static_assert(static_cast<std::size_t>(platform::Adapter::Ega) == 1);
static_assert(static_cast<std::size_t>(platform::Adapter::Cga) == 2);

const BevelGeometry& bevelOf(const Screen& screen) {
  return kBevels[static_cast<std::size_t>(screen.adapter)];
}

// The staggered lines of the lower and right edge: row y2 - k from x1 + k, column x2 - k
// from y1 + k (mitred corners at the bottom-left and top-right).
void drawLowerEdges(platform::DisplayAdapter& display, const ButtonRecord& r,
                    const BevelGeometry& g, int attribute) {
  for (int k = 0; k < g.bevel.y; ++k) display.line(r.x1 + k, r.y2 - k, r.x2, r.y2 - k, attribute);
  for (int k = 0; k < g.bevel.x; ++k) {
    display.line(r.x2 - k, r.y1 + k + g.bevel.columnDrop, r.x2 - k, r.y2, attribute);
  }
}

// The record filled in `outer`, the face inset by the bevel, then the lower edges in `edges`.
void drawBevelled(const Screen& screen, const ButtonRecord& r, int outer, int edges) {
  const BevelGeometry& g = bevelOf(screen);
  platform::DisplayAdapter& display = screen.display();
  display.fillBox(r.x1, r.y1, r.x2, r.y2, outer);
  display.fillBox(r.x1 + g.bevel.x, r.y1 + g.bevel.y, r.x2 - g.bevel.x, r.y2 - g.bevel.y,
                  g.colors.face);
  drawLowerEdges(display, r, g, edges);
}

// Ring i (from 1) lies i pixels outside the record, but no further than the ring's size.
void drawRing(const Screen& screen, const ButtonRecord& r, int attribute) {
  const BevelGeometry& g = bevelOf(screen);
  const int rings = g.ring.x > g.ring.y ? g.ring.x : g.ring.y;
  for (int i = 1; i <= rings; ++i) {
    const int dx = i < g.ring.x ? i : g.ring.x;
    const int dy = i < g.ring.y ? i : g.ring.y;
    screen.display().box(r.x1 - dx, r.y1 - dy, r.x2 + dx, r.y2 + dy, attribute);
  }
}

void drawPressedLook(const Screen& screen, const ButtonRecord& r) {
  const BevelGeometry& g = bevelOf(screen);
  platform::DisplayAdapter& display = screen.display();
  display.fillBox(r.x1, r.y1, r.x1 + g.pressed.left - 1, r.y2, g.pressed.dark);
  display.fillBox(r.x1, r.y1, r.x2, r.y1 + g.pressed.top - 1, g.pressed.dark);
  display.fillBox(r.x1 + g.pressed.left, r.y2 - g.pressed.bottom + 1, r.x2, r.y2, g.pressed.bright);
  display.fillBox(r.x2 - g.pressed.right + 1, r.y1 + g.pressed.top, r.x2, r.y2, g.pressed.bright);
}

// The light bevel left and on top, then the lower edges: the look drawButtonFace leaves.
void drawRaisedBevel(const Screen& screen, const ButtonRecord& r) {
  const BevelGeometry& g = bevelOf(screen);
  platform::DisplayAdapter& display = screen.display();
  display.fillBox(r.x1, r.y1, r.x1 + g.bevel.x - 1, r.y2, g.colors.light);
  display.fillBox(r.x1, r.y1, r.x2, r.y1 + g.bevel.y - 1, g.colors.light);
  drawLowerEdges(display, r, g, g.colors.shadow);
}

}  // namespace

void drawButtonFace(const Screen& screen, const ButtonRecord& record) {
  const BevelGeometry& g = bevelOf(screen);
  drawBevelled(screen, record, g.colors.light, g.colors.shadow);
}

void drawButton(const Screen& screen, const ButtonRecord& record) {
  if (bevelOf(screen).ring.drawnByButton) drawRing(screen, record, Black);
  drawButtonFace(screen, record);
}

void drawFocusFrame(const Screen& screen, const ButtonRecord& record, int attribute) {
  drawRing(screen, record, attribute);
}

void drawSunkenPanel(const Screen& screen, const ButtonRecord& record) {
  const BevelGeometry& g = bevelOf(screen);
  drawBevelled(screen, record, g.colors.shadow, g.colors.light);
}

void drawValueWindow(const Screen& screen, const ButtonRecord& r) {
  const BevelGeometry& g = bevelOf(screen);
  const int x1 = r.x1 + g.bevel.x;
  const int y1 = r.y1 + g.bevel.y;
  const int x2 = r.x2 - g.bevel.x;
  const int y2 = r.y2 - g.bevel.y;
  screen.display().fillBox(x1, y1, x2, y2, Background);
  if (g.valueWindowBorder) screen.display().box(x1, y1, x2, y2, Black);
}

void pressButton(const Screen& screen, const ButtonRecord& record) {
  drawPressedLook(screen, record);
  showPointer(screen);
  while (readPointer(screen).buttons != 0) {
  }
  hidePointer(screen);
  drawRaisedBevel(screen, record);
}

}  // namespace toolkit

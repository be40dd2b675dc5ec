// Button records: the hit test against the pointer.
#include <gtest/gtest.h>

#include "toolkit/button_record.h"
#include "toolkit_rig.h"

namespace {

using platform::Adapter;
using toolkit::ButtonRecord;
using toolkit::hitTest;
using toolkit_testing::ToolkitRig;

TEST(HitTest, AllFourEdgesAreInside) {
  ToolkitRig rig(Adapter::Vga);
  const ButtonRecord record{100, 50, 200, 80};
  struct Case {
    int x, y;
    bool inside;
  };
  // The record spans x 100 to 200 and y 50 to 80. The four corners count as hits, and each miss
  // lies just one pixel beyond an edge, so an off-by-one in a comparison fails here.
  const Case cases[] = {
      {100, 50, true}, {200, 80, true},  {100, 80, true},  {200, 50, true},  {150, 65, true},
      {99, 65, false}, {201, 65, false}, {150, 49, false}, {150, 81, false}, {99, 49, false},
  };
  for (const Case& c : cases) {
    rig.machine.pc.mouse().hostMoveTo(c.x, c.y);
    EXPECT_EQ(hitTest(rig.screen, record), c.inside) << c.x << "," << c.y;
  }
}

TEST(HitTest, CgaDoublesTheColumnsIntoDriverCoordinates) {
  ToolkitRig rig(Adapter::Cga);
  const ButtonRecord record{100, 10, 120, 20};
  struct Case {
    int driverX;
    bool inside;
  };
  // Columns 100 to 120 become driver positions 200 to 240. At 241 the test must miss: halving the
  // pointer instead, 241 / 2 = 120 in integers, would wrongly hit. At 110 it would hit only if the
  // columns were not doubled at all.
  const Case cases[] = {{198, false}, {199, false}, {200, true},  {220, true},
                        {240, true},  {241, false}, {242, false}, {110, false}};
  for (const Case& c : cases) {
    rig.machine.pc.mouse().hostMoveTo(c.driverX, 15);
    EXPECT_EQ(hitTest(rig.screen, record), c.inside) << c.driverX;
  }
}

TEST(HitTest, ReadsThePointerAfreshEachTime) {
  ToolkitRig rig(Adapter::Vga);
  // Reading the pointer costs PC time, and scheduled moves happen as that time passes. The first
  // test therefore sees the position of 0 ms; only the second one reaches the move at 2 ms, and a
  // remembered position would make it hit again.
  rig.machine.mouseAt(0, 150, 60, 0);
  rig.machine.mouseAt(2, 300, 60, 0);  // moves away during the second read
  const ButtonRecord record{100, 50, 200, 80};
  EXPECT_TRUE(hitTest(rig.screen, record));
  EXPECT_FALSE(hitTest(rig.screen, record));
}

}  // namespace

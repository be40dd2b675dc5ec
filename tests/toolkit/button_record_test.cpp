// Button records: the 8-byte form and the hit test against the pointer.
#include <gtest/gtest.h>

#include "toolkit/button_record.h"
#include "toolkit_rig.h"

namespace {

using platform::Adapter;
using toolkit::ButtonRecord;
using toolkit::hitTest;
using toolkit::packButtonRecord;
using toolkit::PackedButtonRecord;
using toolkit::unpackButtonRecord;
using toolkit_testing::ToolkitRig;

TEST(ButtonRecordPacking, FieldsLowByteFirstInOrder) {
  const PackedButtonRecord expected{0x21, 0x00, 0xBF, 0x00, 0xBD, 0x00, 0x19, 0x01};
  EXPECT_EQ(packButtonRecord(33, 191, 189, 281), expected);
  EXPECT_EQ(unpackButtonRecord(expected), (ButtonRecord{33, 191, 189, 281}));
}

TEST(ButtonRecordPacking, NegativeAndExtremeValuesSurviveTheRoundTrip) {
  const PackedButtonRecord minusOne{0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x80, 0xFF, 0x7F};
  EXPECT_EQ(packButtonRecord(-1, -2, -32768, 32767), minusOne);
  const ButtonRecord cases[] = {
      {-1, -2, -32768, 32767}, {0, 0, 0, 0}, {-300, 255, 256, -256}, {639, 479, -639, -479}};
  for (const ButtonRecord& r : cases) {
    EXPECT_EQ(unpackButtonRecord(packButtonRecord(r.x1, r.y1, r.x2, r.y2)), r);
  }
}

TEST(HitTest, AllFourEdgesAreInside) {
  ToolkitRig rig(Adapter::Vga);
  const ButtonRecord record{100, 50, 200, 80};
  struct Case {
    int x, y;
    bool inside;
  };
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
  const Case cases[] = {{198, false}, {199, false}, {200, true},  {220, true},
                        {240, true},  {241, false}, {242, false}, {110, false}};
  for (const Case& c : cases) {
    rig.machine.pc.mouse().hostMoveTo(c.driverX, 15);
    EXPECT_EQ(hitTest(rig.screen, record), c.inside) << c.driverX;
  }
}

TEST(HitTest, ReadsThePointerAfreshEachTime) {
  ToolkitRig rig(Adapter::Vga);
  rig.machine.mouseAt(0, 150, 60, 0);
  rig.machine.mouseAt(2, 300, 60, 0);  // moves away during the second read
  const ButtonRecord record{100, 50, 200, 80};
  EXPECT_TRUE(hitTest(rig.screen, record));
  EXPECT_FALSE(hitTest(rig.screen, record));
}

}  // namespace

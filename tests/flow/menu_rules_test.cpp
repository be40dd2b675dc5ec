// The menu's decisions without a screen: focus moves, key meanings, pointer steering margins.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "flow/menu_loops.h"
#include "toolkit/adapter_profile.h"
#include "toolkit/key_codes.h"

namespace {

using flow::Direction;
using platform::Adapter;

// Checks the menu's decisions as plain function calls, with no PC and no screen. Focus numbers tie
// them together: menuKey turns a key into a choice, a direction or a shortcut's focus number,
// nextFocus applies a direction to the present number, and focusButton gives the rectangle for a
// number. Pointer steering is checked apart, from a table of positions on both sides of each
// margin. walk feeds each result of nextFocus into the next move and records every stop, but not
// the starting focus.
int walk(int focus, const std::vector<Direction>& moves, Adapter adapter,
         std::vector<int>* visited = nullptr) {
  for (Direction move : moves) {
    focus = flow::nextFocus(move, focus, adapter);
    if (visited) visited->push_back(focus);
  }
  return focus;
}

TEST(MenuFocus, RightFromPlayGameThenDownThroughTheOptions) {
  // The path ends at 11, short of the COLOR buttons, so one expected list serves all three
  // profiles.
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga}) {
    std::vector<int> visited;
    walk(1,
         {Direction::Right, Direction::Right, Direction::Down, Direction::Down, Direction::Down,
          Direction::Down, Direction::Down},
         adapter, &visited);
    // Save Set-Up, ROWS up, ROWS down, COLUMNS up, COLUMNS down, MINES up, MINES down
    EXPECT_EQ(visited, (std::vector<int>{2, 6, 7, 8, 9, 10, 11}));
  }
}

TEST(MenuFocus, ExitAndColorAcrossTheScreen) {
  // Left does not undo Right here: Right leads from 5 to 13, but Left from 13 leads to 4. Only the
  // COLOR buttons, 14 and 15, lead back to 5.
  EXPECT_EQ(flow::nextFocus(Direction::Right, 5, Adapter::Vga), 13);  // GOLD BARS down
  EXPECT_EQ(flow::nextFocus(Direction::Left, 14, Adapter::Vga), 5);
  EXPECT_EQ(flow::nextFocus(Direction::Left, 15, Adapter::Ega), 5);
  EXPECT_EQ(flow::nextFocus(Direction::Left, 13, Adapter::Vga), 4);  // About
  EXPECT_EQ(flow::nextFocus(Direction::Up, 1, Adapter::Vga), 1);     // no wrapping
  EXPECT_EQ(flow::nextFocus(Direction::Down, 5, Adapter::Vga), 5);
}

TEST(MenuFocus, CgaDownStopsOnGoldBarsDown) {
  EXPECT_EQ(flow::nextFocus(Direction::Down, 13, Adapter::Vga), 14);
  EXPECT_EQ(flow::nextFocus(Direction::Down, 13, Adapter::Cga), 13);
  // From anywhere no move reaches the missing COLOR buttons of CGA.
  for (int focus = 1; focus <= 13; ++focus) {
    // One step from each valid focus is enough: if no single move leaves 1 to 13, no longer
    // sequence can.
    for (Direction move : {Direction::Right, Direction::Left, Direction::Up, Direction::Down})
      EXPECT_LE(flow::nextFocus(move, focus, Adapter::Cga), 13) << focus;
  }
}

TEST(MenuFocus, ButtonsByFocusNumber) {
  // Records read x1, y1, x2, y2. The CGA ones below are in screen pixels, not in the doubled
  // driver coordinates that the mouse uses.
  EXPECT_EQ(flow::focusButton(Adapter::Vga, 1), (toolkit::ButtonRecord{33, 191, 189, 281}));
  EXPECT_EQ(flow::focusButton(Adapter::Vga, 2), (toolkit::ButtonRecord{209, 191, 365, 281}));
  EXPECT_EQ(flow::focusButton(Adapter::Ega, 3), (toolkit::ButtonRecord{33, 222, 189, 288}));
  EXPECT_EQ(flow::focusButton(Adapter::Cga, 5), (toolkit::ButtonRecord{16, 175, 182, 188}));
  EXPECT_EQ(flow::focusButton(Adapter::Vga, 12), (toolkit::ButtonRecord{509, 326, 532, 342}));
  EXPECT_EQ(flow::focusButton(Adapter::Cga, 13), (toolkit::ButtonRecord{254, 180, 275, 191}));
  EXPECT_EQ(flow::focusButton(Adapter::Ega, 15), (toolkit::ButtonRecord{509, 315, 532, 325}));
}

TEST(MenuHitTest, ExitFirstAndNoColorInCga) {
  const std::span<const int> vga = flow::hitTestOrder(Adapter::Vga);
  // The sequence matters, not just the set: Exit (5) leads and 3 comes before 2, so it is not
  // plain focus order. The span is copied because it has no comparison of its own.
  EXPECT_EQ(std::vector<int>(vga.begin(), vga.end()),
            (std::vector<int>{5, 1, 3, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  // CGA loses the last two entries, 14 and 15, so its order ends at 13.
  EXPECT_EQ(flow::hitTestOrder(Adapter::Cga).size(), 13u);
  EXPECT_EQ(flow::hitTestOrder(Adapter::Cga).back(), 13);
}

TEST(MenuKeys, Meanings) {
  using K = flow::MenuKey;
  for (std::string_view key :
       {toolkit::KeyEnter, toolkit::KeySpace, toolkit::LeftClickCode, toolkit::RightClickCode})
    EXPECT_EQ(flow::menuKey(key).kind, K::Choose);
  // The digits 6 and 8 act as arrows, like the cursor keys.
  EXPECT_EQ(flow::menuKey("6").direction, Direction::Right);
  EXPECT_EQ(flow::menuKey(toolkit::KeyDown).direction, Direction::Down);
  EXPECT_EQ(flow::menuKey("8").direction, Direction::Up);
  for (std::string_view key :
       {std::string_view(toolkit::KeyEscape), std::string_view("e"), std::string_view("E"),
        std::string_view("x"), std::string_view("X")}) {
    const K meaning = flow::menuKey(key);
    EXPECT_EQ(meaning.kind, K::Shortcut);
    EXPECT_EQ(meaning.focus, flow::kFocusExit);
    // chooses separates a shortcut that presses its button at once, as for Exit and Load, from one
    // that only moves there, as for the option letters.
    EXPECT_TRUE(meaning.chooses);
  }
  EXPECT_EQ(flow::menuKey("L").focus, flow::kFocusLoad);
  EXPECT_TRUE(flow::menuKey("L").chooses);
  // The option letters only reach their up button.
  EXPECT_EQ(flow::menuKey("R").focus, 6);
  EXPECT_FALSE(flow::menuKey("R").chooses);
  EXPECT_EQ(flow::menuKey("g").focus, 12);
  EXPECT_FALSE(flow::menuKey("g").chooses);
  // 5 has no direction although 6 and 8 do, and q is no shortcut for leaving.
  for (std::string_view key : {std::string_view("q"), std::string_view("5"),
                               std::string_view(toolkit::KeyHome), std::string_view("")})
    EXPECT_EQ(flow::menuKey(key).kind, K::Nothing);
}

struct Steer {
  // Becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  Adapter adapter;
  Direction direction;
  toolkit::PointerPosition from;
  // Empty when the move is refused and the pointer stays where it is.
  std::optional<toolkit::PointerPosition> to;
};
void PrintTo(const Steer& steer, std::ostream* out) {
  *out << steer.name;
}

class MenuSteeringTest : public ::testing::TestWithParam<Steer> {};

TEST_P(MenuSteeringTest, MovesNineUnitsInsideTheMargins) {
  const Steer& s = GetParam();
  // A step is made whole or not at all, never shortened to fit. VGA and EGA step 18 units, CGA 9.
  // Rightward the last x reached is 637 in each profile: 619 + 18 and 628 + 9 both give it, while
  // one unit further would give 638 and is refused. Leftward VGA may reach 2 (20 - 18) and CGA 1
  // (10 - 9).
  EXPECT_EQ(flow::steeredPointer(s.direction, s.from, toolkit::adapterProfile(s.adapter)), s.to);
}

using P = toolkit::PointerPosition;
// A default-built optional is empty, which marks the refused moves in the table.
constexpr std::optional<P> kStays;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Margins, MenuSteeringTest, ::testing::Values(
    Steer{"VgaRightAt619", Adapter::Vga, Direction::Right, {619, 100}, P{637, 100}},
    Steer{"VgaRightStopsAt620", Adapter::Vga, Direction::Right, {620, 100}, kStays},
    Steer{"EgaRightAt619", Adapter::Ega, Direction::Right, {619, 100}, P{637, 100}},
    Steer{"CgaRightAt628", Adapter::Cga, Direction::Right, {628, 100}, P{637, 100}},  // driver x, doubled
    Steer{"CgaRightStopsAt629", Adapter::Cga, Direction::Right, {629, 100}, kStays},
    Steer{"VgaLeftAt20", Adapter::Vga, Direction::Left,  {20, 100},  P{2, 100}},
    Steer{"VgaLeftStopsAt19", Adapter::Vga, Direction::Left,  {19, 100},  kStays},
    Steer{"CgaLeftAt10", Adapter::Cga, Direction::Left,  {10, 100},  P{1, 100}},
    Steer{"CgaLeftStopsAt9", Adapter::Cga, Direction::Left,  {9, 100},   kStays},
    Steer{"VgaUpAt20", Adapter::Vga, Direction::Up,    {300, 20},  P{300, 2}},
    Steer{"VgaUpStopsAt19", Adapter::Vga, Direction::Up,    {300, 19},  kStays},
    Steer{"CgaUpAt10", Adapter::Cga, Direction::Up,    {300, 10},  P{300, 1}},
    Steer{"VgaDownAt459", Adapter::Vga, Direction::Down,  {300, 459}, P{300, 477}},
    Steer{"VgaDownStopsAt460", Adapter::Vga, Direction::Down,  {300, 460}, kStays},
    Steer{"EgaDownAt329", Adapter::Ega, Direction::Down,  {300, 329}, P{300, 347}},
    Steer{"EgaDownStopsAt330", Adapter::Ega, Direction::Down,  {300, 330}, kStays},
    Steer{"CgaDownAt189", Adapter::Cga, Direction::Down,  {300, 189}, P{300, 198}},
    Steer{"CgaDownStopsAt190", Adapter::Cga, Direction::Down,  {300, 190}, kStays}),
    [](const ::testing::TestParamInfo<Steer>& param) { return std::string(param.param.name); });
// clang-format on

}  // namespace

// The opening screen's two menu loops, run through the whole program in each profile.
#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

#include "flow/board_option_rows.h"
#include "flow/opening_screen.h"
#include "menu_fixture.h"
#include "platform/rounding.h"

namespace {

using menu_test::kDown;
using menu_test::kEnter;
using menu_test::kEscape;
using menu_test::kLeft;
using menu_test::kRight;
using menu_test::kUp;
using menu_test::MenuRun;
using platform::Adapter;

// Plays queued input through the whole program and checks the menu loop steered by a keyboard
// focus and the one steered by the mouse pointer. A test queues keys, clicks and callbacks on a
// MenuRun; each takes a later time slot, so a callback queued behind a key sees what that key did.
// Nothing happens until run(), which is why values caught by callbacks are compared only after it.
// This status means the input was used up while the program still waited for more, so the menu had
// not ended the program.
constexpr int kScriptRanOut = platform::exit_status::ScriptRanOut;

struct Profile {
  Adapter adapter;
  const char* keyboardTail;  // the profile forced, the mouse refused
  // Without the n the mouse stays in use, so the same profile goes through the pointer loop
  // instead of the focus loop.
  const char* mouseTail;
};
constexpr Profile kVga{Adapter::Vga, "vn", "v"};
constexpr Profile kEga{Adapter::Ega, "en", "e"};
constexpr Profile kCga{Adapter::Cga, "cn", "c"};

// Test names are built from this, so the profile names must differ and hold only characters
// GoogleTest accepts in a name.
std::string profileName(const ::testing::TestParamInfo<Profile>& param) {
  return std::string(toolkit::adapterProfile(param.param.adapter).name);
}
void PrintTo(const Profile& profile, std::ostream* out) {
  *out << toolkit::adapterProfile(profile.adapter).name;
}

// The driver coordinates of a record's middle (CGA doubles x).
toolkit::PointerPosition middleOf(Adapter adapter, const toolkit::ButtonRecord& b) {
  // The middle is half the sum and CGA doubles it, so the sum itself is exact. For the CGA button
  // {16, 175, 182, 188} x is 198, and y is 363 / 2 = 181.5, rounded to the even 182.
  const int x =
      adapter == Adapter::Cga ? b.x1 + b.x2 : platform::divideRoundHalfEven(b.x1 + b.x2, 2);
  return {x, platform::divideRoundHalfEven(b.y1 + b.y2, 2)};
}

// Whether an option row shows `value` with its letters in `attribute` and nothing else.
bool showsValueIn(const MenuRun& run, int row, int value, int attribute) {
  const flow::OptionRowTable& table = flow::optionRowTable(run.adapter());
  const flow::OptionRow& shown = table.rows[static_cast<std::size_t>(row)];
  // showsText compares only zero with non-zero pixels, so it proves the shape of the digits but
  // not their colour; the scan below adds that.
  if (!run.showsText(shown.textLine, table.valueColumn,
                     flow::formatOptionValue(static_cast<std::int16_t>(value))))
    return false;
  const platform::ModeInfo& info = run.display().info();
  // Text lines and columns count from 1, pixels from 0. The scan covers three character cells from
  // valueColumn on.
  for (int y = (shown.textLine - 1) * info.cellHeight; y < shown.textLine * info.cellHeight; ++y) {
    for (int x = (table.valueColumn - 1) * info.cellWidth;
         x < (table.valueColumn + 2) * info.cellWidth; ++x) {
      const int pixel = run.display().pixel(x, y);
      if (pixel != 0 && pixel != attribute) return false;
    }
  }
  return true;
}

// Each TEST_P below runs once per profile, so expectations either hold in all three or branch on
// adapter().
class MenuLoopTest : public ::testing::TestWithParam<Profile> {
 protected:
  Adapter adapter() const { return GetParam().adapter; }
  const flow::OptionRowTable& rows() const { return flow::optionRowTable(adapter()); }
  // Whether an option row shows `value` in its value cells.
  static bool showsValue(const MenuRun& run, int row, int value) {
    // Takes the table from the adapter the program chose, not from the test parameter. The
    // letters' colour is not checked here.
    const flow::OptionRowTable& table = flow::optionRowTable(run.adapter());
    return run.showsText(table.rows[static_cast<std::size_t>(row)].textLine, table.valueColumn,
                         flow::formatOptionValue(static_cast<std::int16_t>(value)));
  }
};

INSTANTIATE_TEST_SUITE_P(Profiles, MenuLoopTest, ::testing::Values(kVga, kEga, kCga), profileName);

TEST_P(MenuLoopTest, KeyboardFocusWalksRightThenDownTheOptions) {
  MenuRun run(GetParam().keyboardTail);
  std::vector<std::vector<int>> rings;
  // focusRings lists every ring on the screen, so a one-element result also proves that the ring
  // just left was wiped out.
  auto look = [&] { rings.push_back(run.focusRings()); };
  run.then(look);
  for (auto stroke : {kRight, kRight, kDown, kDown, kDown, kDown, kDown})
    run.key(stroke).then(look);
  EXPECT_EQ(run.run(), kScriptRanOut);
  const std::vector<std::vector<int>> expected{{1}, {2}, {6}, {7}, {8}, {9}, {10}, {11}};
  EXPECT_EQ(rings, expected);
  // Moving the focus over the option buttons must not change a value; only choosing one does.
  EXPECT_EQ(run.options(), game::BoardOptions{});
}

TEST_P(MenuLoopTest, KeyboardFocusFromExitAcrossAndBack) {
  MenuRun run(GetParam().keyboardTail);
  std::vector<std::vector<int>> rings;
  auto look = [&] { rings.push_back(run.focusRings()); };
  // Two Downs lead from Play Game to Exit (5), and Right crosses to GOLD BARS down (13). The last
  // Down and Left then depend on whether a COLOR row exists.
  run.keys({kDown, kDown}).then(look).key(kRight).then(look).key(kDown).then(look);
  run.key(kLeft).then(look);
  EXPECT_EQ(run.run(), kScriptRanOut);
  if (adapter() == Adapter::Cga) {
    // Down on GOLD BARS down stays there (no COLOR row); left goes to About.
    EXPECT_EQ(rings, (std::vector<std::vector<int>>{{5}, {13}, {13}, {4}}));
  } else {
    EXPECT_EQ(rings, (std::vector<std::vector<int>>{{5}, {13}, {14}, {5}}));
  }
}

TEST_P(MenuLoopTest, KeyboardRReachesRowsUpAndEnterRaisesRows) {
  MenuRun run(GetParam().keyboardTail);
  std::vector<int> ringsAfterR;
  int rowsAfterR = 0;
  // Caught between the letter and Enter, to show that r moves the focus to 6 while rows is still
  // 14.
  run.text("r").then([&] {
    ringsAfterR = run.focusRings();
    rowsAfterR = run.options().rows;
  });
  run.key(kEnter);
  EXPECT_EQ(run.run(), kScriptRanOut);
  EXPECT_EQ(ringsAfterR, std::vector<int>{6});
  EXPECT_EQ(rowsAfterR, 14);
  EXPECT_EQ(run.options().rows, 15);
  EXPECT_TRUE(showsValue(run, 0, 15));
  EXPECT_EQ(run.focusRings(), std::vector<int>{6});  // the menu goes on where it was
}

TEST_P(MenuLoopTest, MouseGJumpsToGoldBarsUpAndEnterPressesIt) {
  MenuRun run(GetParam().mouseTail);
  // The pointer loop has no focus ring; a letter moves the pointer itself, so its position is what
  // gets recorded.
  toolkit::PointerPosition afterG{};
  run.text("g").then([&] {
    afterG = {run.machine.pc.mouse().positionX(), run.machine.pc.mouse().positionY()};
  });
  // Enter acts on the button under the pointer, which g has just put on GOLD BARS up: 10 becomes
  // 11.
  run.key(kEnter);
  EXPECT_EQ(run.run(), kScriptRanOut);
  EXPECT_EQ(afterG, middleOf(adapter(), rows().rows[3].upButton));
  EXPECT_EQ(run.options().goldCount, 11);
  EXPECT_TRUE(showsValue(run, 3, 11));
}

TEST_P(MenuLoopTest, RowsStopAtTheProfileLimit) {
  MenuRun run(GetParam().keyboardTail);
  run.text("r");
  // Ten presses from 14 would reach 24 if nothing stopped them, so the test shows a stop only
  // while maxRows is below 24.
  for (int i = 0; i < 10; ++i) run.key(kEnter);
  EXPECT_EQ(run.run(), kScriptRanOut);
  const int limit = toolkit::adapterProfile(adapter()).maxRows;
  EXPECT_EQ(run.options().rows, limit);
  EXPECT_TRUE(showsValue(run, 0, limit));
}

TEST_P(MenuLoopTest, RefusedChangesLeaveTheScreenAlone) {
  // 224 squares hold 205 mines and 15 gold bars: no room for one more, nor for a row less.
  MenuRun run(GetParam().keyboardTail, menu_test::setupFile(14, 16, 205, 15, 10));
  using Picture = std::vector<std::uint8_t>;
  std::vector<std::pair<Picture, Picture>> pictures;
  auto refused = [&](std::string_view reach, std::initializer_list<platform::KeyStroke> more) {
    // The first picture is taken after the focus has moved, because the moving ring changes the
    // screen too. Only Enter lies between the two pictures. The second half of the pair is filled
    // in by the next callback, which relies on callbacks running in queue order.
    run.text(reach).keys(more).then([&] { pictures.push_back({run.display().framebuffer(), {}}); });
    run.key(kEnter).then([&] { pictures.back().second = run.display().framebuffer(); });
  };
  refused("m", {});       // MINES up
  refused("g", {});       // GOLD BARS up
  // r reaches ROWS up and Down goes on to ROWS down. 13 rows of 16 make 208 squares, too few for
  // the 220 mines and gold bars.
  refused("r", {kDown});  // ROWS down
  EXPECT_EQ(run.run(), kScriptRanOut);
  EXPECT_EQ(run.options(), (game::BoardOptions{14, 16, 205, 15, 10}));
  ASSERT_EQ(pictures.size(), 3u);
  // Compared inside EXPECT_TRUE so that a failure does not print two whole framebuffers.
  for (const auto& [before, after] : pictures) EXPECT_TRUE(before == after);
}

TEST_P(MenuLoopTest, SaveSetUpWritesTheFileAndDoesNotRedraw) {
  for (const char* tail : {GetParam().keyboardTail, GetParam().mouseTail}) {
    MenuRun run(tail);
    run.markFrame();
    run.text("cs");  // COLUMNS up is only reached; Save Set-Up is chosen
    EXPECT_EQ(run.run(), kScriptRanOut) << tail;
    EXPECT_TRUE(run.markIntact()) << tail;
    // After the empty line come colour 10, mines 35, gold 10, columns 16 and rows 14, an order
    // unlike that of BoardOptions.
    EXPECT_EQ(run.readFile("zr.def"), "\r\n 10 \r\n 35 \r\n 10 \r\n 16 \r\n 14 \r\n") << tail;
    EXPECT_EQ(run.machine.frontEnd.notices, std::vector{platform::Notice::SetupSaved}) << tail;
    // Only the keyboard loop draws a ring; the s shortcut has taken it along to Save Set-Up.
    if (!run.program.state.mousePresent) {
      EXPECT_EQ(run.focusRings(), std::vector<int>{2});
    }
  }
}

TEST_P(MenuLoopTest, AboutDrawsTheWholeOpeningScreenAgain) {
  for (const char* tail : {GetParam().keyboardTail, GetParam().mouseTail}) {
    MenuRun run(tail);
    std::vector<std::uint8_t> first;
    // The picture is taken before the mark is set, so matching it at the end also proves that the
    // mark was painted over.
    run.then([&] { first = run.display().framebuffer(); }).markFrame();
    bool helpShown = false;
    run.text("a").pause(200).then([&] { helpShown = run.display().framebuffer() != first; });
    run.key(kEscape);  // Esc leaves the help pages
    EXPECT_EQ(run.run(), kScriptRanOut) << tail;
    EXPECT_TRUE(helpShown) << tail;
    EXPECT_TRUE(menu_test::sameWithinFrame(run.display(), first, adapter())) << tail;
    if (adapter() != Adapter::Cga) {
      // The help pages showed white in attribute 0; the title gave the colour back.
      EXPECT_EQ(run.display().attributeColor(0), 10) << tail;
      EXPECT_EQ(run.display().borderColor(), 10) << tail;
    }
  }
}

TEST_P(MenuLoopTest, LoadWithoutASavedGameDrawsTheScreenAgain) {
  MenuRun run(GetParam().mouseTail);
  // The run's directory is new and holds no saved game, so l has nothing to load.
  run.markFrame().text("l");
  EXPECT_EQ(run.run(), kScriptRanOut);
  EXPECT_FALSE(run.markIntact());
  EXPECT_FALSE(run.machine.pc.clock().eventEnabled());  // no game started
}

TEST_P(MenuLoopTest, MouseEscapePressesExitAndShowsTheExitScreen) {
  MenuRun run(GetParam().mouseTail);
  run.key(kEscape);
  EXPECT_EQ(run.run(), kScriptRanOut);  // the exit screen waits for its key
  EXPECT_EQ(run.display().mode(), platform::VideoMode::Text03h);

  MenuRun ended(GetParam().mouseTail);
  // The pause gives the exit screen time to come up before q arrives as its key.
  ended.key(kEscape).pause(500).text("q");
  EXPECT_EQ(ended.run(), platform::exit_status::Ended);
}

TEST_P(MenuLoopTest, MouseArrowsSteerThePointerUpToTheMargin) {
  const bool cga = adapter() == Adapter::Cga;
  const int start = cga ? 625 : 615;  // nine units short of the margin and a little more
  MenuRun run(GetParam().mouseTail);
  std::vector<int> xs;
  run.move(start, 100);
  for (int i = 0; i < 2; ++i)
    run.key(kRight).then([&] { xs.push_back(run.machine.pc.mouse().positionX()); });
  EXPECT_EQ(run.run(), kScriptRanOut);
  const int step = cga ? 9 : 18;
  // Both entries are equal because the second press is refused. In VGA 615 + 18 = 633 lies beyond
  // 619, the last x that may still step right; in CGA 625 + 9 = 634 lies beyond 628.
  EXPECT_EQ(xs, (std::vector<int>{start + step, start + step}));
}

TEST_P(MenuLoopTest, ClicksPressTheButtonUnderThePointer) {
  MenuRun run(GetParam().mouseTail);
  const toolkit::PointerPosition rowsUp = middleOf(adapter(), rows().rows[0].upButton);
  const toolkit::PointerPosition minesDown = middleOf(adapter(), rows().rows[2].downButton);
  // A click is held for 100 ms, so the pause lets the release come before the next press.
  run.click(rowsUp.x, rowsUp.y).pause(100).click(minesDown.x, minesDown.y).pause(100);
  // The title box is no button; a click there must leave the options as the first two clicks made
  // them.
  const toolkit::ButtonRecord title = flow::openingLayout(adapter()).titleBox;
  const toolkit::PointerPosition nowhere = middleOf(adapter(), title);
  run.click(nowhere.x, nowhere.y);
  EXPECT_EQ(run.run(), kScriptRanOut);
  EXPECT_EQ(run.options(), (game::BoardOptions{15, 16, 34, 10, 10}));
}

TEST(MenuColor, ColorUpShowsTheBackgroundAtOnce) {
  MenuRun run("vn");
  int colorAfter = -1;
  // g reaches GOLD BARS up (12), and two Downs go by 13 to COLOR up (14).
  run.text("g").keys({kDown, kDown}).then([&] {
    EXPECT_EQ(run.focusRings(), std::vector<int>{14});
  });
  run.key(kEnter).then([&] { colorAfter = run.display().attributeColor(0); });
  // Down moves to COLOR down, then the two presses take 11 to 10 and 9.
  run.keys({kDown, kEnter, kEnter});  // COLOR down twice
  EXPECT_EQ(run.run(), kScriptRanOut);
  EXPECT_EQ(colorAfter, 11);
  EXPECT_EQ(run.options().backgroundColor, 9);
  EXPECT_EQ(run.display().attributeColor(0), 9);
  EXPECT_EQ(run.display().borderColor(), 9);
  // The new value is printed in the text colour, attribute 1, that the change left current.
  EXPECT_EQ(run.display().textColor(), 1);
  EXPECT_TRUE(showsValueIn(run, 4, 9, 1));
}

TEST(MenuColor, AboveTheLimitOnlyDownWorks) {
  MenuRun run("en", menu_test::setupFile(14, 16, 35, 10, 70));
  run.text("g").keys({kDown, kDown, kEnter});
  EXPECT_EQ(run.run(), kScriptRanOut);
  EXPECT_EQ(run.options().backgroundColor, 70);
  // The option keeps its full value while the display takes the low six bits: 70 gives 6, and 69
  // below gives 5.
  EXPECT_EQ(run.display().attributeColor(0), 70 & 63);

  MenuRun down("en", menu_test::setupFile(14, 16, 35, 10, 70));
  down.text("g").keys({kDown, kDown, kDown, kEnter});
  EXPECT_EQ(down.run(), kScriptRanOut);
  EXPECT_EQ(down.options().backgroundColor, 69);
  EXPECT_EQ(down.display().attributeColor(0), 69 & 63);
}

// A disk that refuses every write.
class FullDisk : public platform::FileStore {
 public:
  using platform::FileStore::FileStore;
  // Only writing is overridden; the rest of the store still works on the run's directory.
  platform::FileWriteResult replace(std::string_view, std::string_view) override {
    return {false, "disk full"};
  }
};

TEST(MenuSaveSetUp, AFailedWriteIsToldAndTheMenuGoesOn) {
  MenuRun run("vn");
  // Takes the place of the store that MenuRun's constructor installed, and must do so before
  // run().
  run.machine.pc.setFileStore(std::make_unique<FullDisk>(run.directory));
  // The r and Enter after the failed save raise rows to 15, which shows that the menu still takes
  // input.
  run.text("s").text("r").key(kEnter);
  EXPECT_EQ(run.run(), kScriptRanOut);
  const std::string told = run.machine.told();
  EXPECT_NE(told.find("zr.def"), std::string::npos) << told;
  EXPECT_NE(told.find("disk full"), std::string::npos) << told;
  EXPECT_TRUE(run.machine.frontEnd.notices.empty()) << "a failed save told as saved";
  EXPECT_EQ(run.options().rows, 15);
}

}  // namespace

// The help page viewer on a virtual PC: paging and scrolling by key and click, focus, exits.
#include "help/help_viewer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

#include "help/help_screen.h"
#include "platform/picture_file.h"
#include "toolkit/pointer.h"

namespace help {
namespace {

using platform::Adapter;

// Used in test names, so a profile's name has to consist of characters that GoogleTest accepts
// there.
std::string adapterName(Adapter adapter) {
  return std::string(toolkit::adapterProfile(adapter).name);
}

std::string windowPicture(const HelpScreen& screen) {
  std::string picture;
  for (const std::string& row : screen.windowInk()) picture += row + "\n";
  return picture;
}

// A macro rather than a function, so that a failure is reported at the line of the calling test.
// The picture of the window is built only when the check fails.
#define EXPECT_TOP_LINE(screen, expected) \
  EXPECT_EQ((screen).shownTopLine(), expected) << windowPicture(screen)

// Running out of input stops the viewer while it still waits, which leaves its last page on the
// screen to be read. A test that expects a normal return compares with kReturned instead.
constexpr int kRanOut = 3;
constexpr int kReturned = -1;

class EveryScreen : public ::testing::TestWithParam<std::tuple<Adapter, bool>> {
 protected:
  Adapter adapter() const { return std::get<0>(GetParam()); }
  bool mouse() const { return std::get<1>(GetParam()); }
};

std::string screenName(const ::testing::TestParamInfo<std::tuple<Adapter, bool>>& param) {
  return adapterName(std::get<0>(param.param)) +
         (std::get<1>(param.param) ? "WithMouse" : "Keyboard");
}

TEST_P(EveryScreen, OpensOnTheFirstPage) {
  HelpScreen screen(adapter(), mouse());
  ASSERT_EQ(screen.run(), kRanOut);
  EXPECT_TOP_LINE(screen, 0);
  const platform::DisplayAdapter& display = screen.machine.pc.display();
  if (adapter() != Adapter::Cga) {
    EXPECT_EQ(display.attributeColor(5), HelpScreen::kBackgroundColor);
    EXPECT_EQ(display.attributeColor(0), 63);
    EXPECT_EQ(display.pixel(2, 2), 5);  // the backdrop
  } else {
    EXPECT_EQ(display.pixel(2, 2), 1);
  }
  const toolkit::ButtonRecord& next = screen.layout.nextPage;
  const platform::MouseDriver& driver = screen.machine.pc.mouse();
  if (mouse()) {
    EXPECT_TRUE(driver.pointerVisible());
    const int scale = toolkit::adapterProfile(adapter()).driverScaleX();
    const int middleX = scale * (next.x1 + next.x2) / 2;
    const int middleY = (next.y1 + next.y2) / 2;
    // Doubling before halving and doubling after it can differ by one: a sum of 101 at scale 2
    // gives 101 one way and 100 the other. The tolerance of 1 leaves room for either rounding.
    EXPECT_NEAR(driver.positionX(), middleX, 1);
    EXPECT_NEAR(driver.positionY(), middleY, 1);
  } else {
    // The focus frame on "Next Page" while the viewer waits.
    EXPECT_EQ(display.pixel(next.x1 - 1, next.y1 - 1), 0);
    EXPECT_EQ(display.pixel(next.x2 + 1, next.y2 + 1), 0);
  }
}

struct Paging {
  const char* name;
  std::vector<platform::KeyStroke> keys;
  int topLine;
};

std::vector<platform::KeyStroke> times(int count, platform::KeyStroke key) {
  return std::vector<platform::KeyStroke>(static_cast<std::size_t>(count), key);
}
// Lets the table below write a long run of keys followed by a few others as one expression. The
// left side is taken by value, so it can be extended and returned.
std::vector<platform::KeyStroke> operator+(std::vector<platform::KeyStroke> a,
                                           const std::vector<platform::KeyStroke>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Keys that page and scroll alike with a mouse and without one.
const Paging kPagings[] = {
    {"ScrollUpOnTheFirstPage", {kUp, typed('8')}, 0},
    {"PrevPageOnTheFirstPage", {typed('p'), kPageUp, typed('P')}, 0},
    {"ScrollDownTwice", {kDown, typed('2')}, 4},
    {"PrevFromTwenty", times(10, kDown) + std::vector{typed('p')}, 18},
    {"NextFromTwenty", times(10, kDown) + std::vector{typed('n')}, 36},
    {"PrevFromEighteen", times(9, kDown) + std::vector{kPageUp}, 0},
    {"NextFromEighteen", times(9, kDown) + std::vector{kPageDown}, 36},
    {"ScrollUpOnTheSecondPage", {typed('N'), kUp}, 16},
    {"ScrollDownTo178", times(89, kDown), 178},
    {"ScrollDownFrom178", times(90, kDown), 180},
    {"ScrollDownFrom180", times(91, kDown), 180},
    {"NextPageFrom180", times(90, kDown) + std::vector{typed('n')}, 180},
    {"EveryPage", times(10, typed('n')), 180},
    {"PastTheLastPage", times(12, kPageDown), 180},
    {"BackFromTheLastPage", times(12, kPageDown) + std::vector{typed('p')}, 162},
};

class PagingOnEveryScreen : public ::testing::TestWithParam<std::tuple<Adapter, bool, Paging>> {};

// A scroll moves the top line by 2, while a page move goes to a multiple of 18. Ten scrolls reach
// 20; from there the previous page is 18, the start of the page being read, and the next is 36.
// From 18 the previous page is 0. The top line stays between 0 and 180.
TEST_P(PagingOnEveryScreen, ShowsTheLinesOfTheNewTopLine) {
  const auto& [adapter, mouse, paging] = GetParam();
  HelpScreen screen(adapter, mouse);
  // This only schedules the keys; nothing is handled until run() starts the viewer.
  screen.keys(paging.keys);
  ASSERT_EQ(screen.run(), kRanOut);
  EXPECT_TOP_LINE(screen, paging.topLine);
}

INSTANTIATE_TEST_SUITE_P(Cases, PagingOnEveryScreen,
                         ::testing::Combine(::testing::Values(Adapter::Vga, Adapter::Ega,
                                                              Adapter::Cga),
                                            ::testing::Bool(), ::testing::ValuesIn(kPagings)),
                         [](const auto& param) {
                           // The three parts together keep the names distinct, which GoogleTest
                           // requires: 3 adapters, 2 mouse settings and 15 key sequences make 90
                           // tests.
                           return adapterName(std::get<0>(param.param)) +
                                  (std::get<1>(param.param) ? "WithMouse" : "Keyboard") + "_" +
                                  std::get<2>(param.param).name;
                         });

TEST_P(EveryScreen, LastPageShowsLines180To197AndAFullWidthLine) {
  HelpScreen screen(adapter(), mouse());
  screen.keys(times(8, typed('n')));
  ASSERT_EQ(screen.run(), kRanOut);
  EXPECT_TOP_LINE(screen, 144);
  EXPECT_EQ(screen.windowInk()[5].front(), '#');  // line 149 fills the window's width
  EXPECT_EQ(screen.windowInk()[5].back(), '#');

  HelpScreen last(adapter(), mouse());
  last.keys(times(90, kDown));
  ASSERT_EQ(last.run(), kRanOut);
  EXPECT_EQ(last.windowInk(), last.expectedInk(180));
  for (std::size_t row = 9; row < 18; ++row) EXPECT_EQ(last.windowInk()[row], std::string(33, '.'));
}

// The pixels of the text panel, where a refused move must change nothing.
std::vector<int> textPanelPixels(const HelpScreen& screen) {
  const toolkit::ButtonRecord& panel = screen.layout.textPanel;
  std::vector<int> pixels;
  for (int y = panel.y1; y <= panel.y2; ++y) {
    for (int x = panel.x1; x <= panel.x2; ++x)
      pixels.push_back(screen.machine.pc.display().pixel(x, y));
  }
  return pixels;
}

TEST_P(EveryScreen, RefusedMovesLeaveTheTextAsItWas) {
  HelpScreen first(adapter(), mouse());
  ASSERT_EQ(first.run(), kRanOut);
  HelpScreen refused(adapter(), mouse());
  refused.keys({kUp, typed('p'), kPageUp});
  ASSERT_EQ(refused.run(), kRanOut);
  EXPECT_EQ(textPanelPixels(refused), textPanelPixels(first));
  // Without a mouse a refused key still moves the focus frame to its button, so only the text
  // panel can be compared. With a mouse there is no such frame, and the whole screen must be the
  // same.
  if (mouse()) {
    EXPECT_EQ(refused.machine.pc.display().framebuffer(), first.machine.pc.display().framebuffer());
  }

  HelpScreen atEnd(adapter(), mouse());
  atEnd.keys(times(90, kDown));
  ASSERT_EQ(atEnd.run(), kRanOut);
  HelpScreen pastEnd(adapter(), mouse());
  pastEnd.keys(times(90, kDown) + std::vector{kDown, typed('n'), kPageDown});
  ASSERT_EQ(pastEnd.run(), kRanOut);
  EXPECT_EQ(textPanelPixels(pastEnd), textPanelPixels(atEnd));
}

TEST_P(EveryScreen, NineAndThreeTurnPagesOnlyWithTheMouse) {
  HelpScreen nine(adapter(), mouse());
  nine.keys({typed('n'), typed('n'), typed('9')});
  ASSERT_EQ(nine.run(), kRanOut);
  // Two pages down give 36. With a mouse "9" then goes back to 18; without one the key does
  // nothing and 36 stays.
  EXPECT_TOP_LINE(nine, mouse() ? 18 : 36);

  HelpScreen three(adapter(), mouse());
  three.keys({typed('3'), typed('3')});
  ASSERT_EQ(three.run(), kRanOut);
  EXPECT_TOP_LINE(three, mouse() ? 36 : 0);
}

TEST_P(EveryScreen, ReturnToGameByEachOfItsKeys) {
  std::vector<platform::KeyStroke> keys{typed('r'), typed('R'), kEscape, typed('e'), typed('E')};
  // Without a mouse Enter presses the button that has the focus, at this point "Next Page", so it
  // counts as a way out only when there is a mouse.
  if (mouse()) keys.push_back(kEnter);
  for (const platform::KeyStroke& key : keys) {
    HelpScreen screen(adapter(), mouse());
    screen.keys({typed('n'), key});
    EXPECT_EQ(screen.run(), kReturned) << "key " << int(key.character);
    // The page that was being read is still in the window: leaving does not clear it.
    EXPECT_TOP_LINE(screen, 18);
    EXPECT_FALSE(screen.machine.pc.mouse().pointerVisible());
    // The driver keeps a count of shows and hides, with -1 for a pointer hidden once. A hide too
    // many would leave -2, and the next single show would not bring the pointer back.
    EXPECT_EQ(screen.machine.pc.mouse().visibilityCounter(), -1);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen,
                         ::testing::Combine(::testing::Values(Adapter::Vga, Adapter::Ega,
                                                              Adapter::Cga),
                                            ::testing::Bool()),
                         screenName);

class MouseScreen : public ::testing::TestWithParam<Adapter> {};

TEST_P(MouseScreen, ClicksOnTheButtons) {
  HelpScreen screen(GetParam(), true);
  screen.clickOn(HelpButton::NextPage);
  // The right button has to work like the left for the final 20: the clicks lead through 18, 36,
  // 18, 20, 22 and 20. If this one were ignored, they would end at 2.
  screen.clickOn(HelpButton::NextPage, platform::kRightButton);
  screen.clickOn(HelpButton::PrevPage);
  screen.clickOn(HelpButton::ScrollDown);
  screen.clickOn(HelpButton::ScrollDown);
  screen.clickOn(HelpButton::ScrollUp);
  screen.click(screen.layout.textPanel.x1 + 20, screen.layout.textPanel.y1 + 20);  // no button
  ASSERT_EQ(screen.run(), kRanOut);
  EXPECT_TOP_LINE(screen, 20);
}

TEST_P(MouseScreen, ReturnToGameByAClick) {
  HelpScreen screen(GetParam(), true);
  screen.clickOn(HelpButton::ReturnToGame);
  EXPECT_EQ(screen.run(), kReturned);
  EXPECT_FALSE(screen.machine.pc.mouse().pointerVisible());
}

// While the button is held, an allowed move shows the press with the old page still in the
// window; a refused move shows no press at all.
TEST_P(MouseScreen, PressIsShownOnlyForAnAllowedMoveBeforeTheWindowChanges) {
  HelpScreen screen(GetParam(), true);
  const toolkit::ButtonRecord& prev = screen.layout.prevPage;
  const int scale = toolkit::adapterProfile(GetParam()).driverScaleX();
  const int x = scale * (prev.x1 + prev.x2) / 2;
  const int y = (prev.y1 + prev.y2) / 2;
  const int pressedEdge = GetParam() == Adapter::Cga ? 0 : 8;
  // No pixel has the value -1, so a probe that never ran can't pass for a result.
  int refusedEdge = -1;
  int allowedEdge = -1;
  int shownWhileHeld = -1;
  screen.machine.mouseAt(100, x, y, platform::kLeftButton);  // on the first page: refused
  // The front end's times are in microseconds and the mouse's in milliseconds: 300'000 falls
  // between the press at 100 and the release at 400.
  screen.machine.frontEnd.at(
      300'000, [&](platform::Pc& pc) { refusedEdge = pc.display().pixel(prev.x1, prev.y1 + 5); });
  screen.machine.mouseAt(400, x, y, 0);
  screen.machine.keyAt(500, typed('n'));
  screen.machine.mouseAt(600, x, y, platform::kLeftButton);  // on the second page: allowed
  screen.machine.frontEnd.at(800'000, [&](platform::Pc& pc) {
    allowedEdge = pc.display().pixel(prev.x1, prev.y1 + 5);
    shownWhileHeld = screen.shownTopLine();
  });
  screen.machine.mouseAt(900, x, y, 0);
  ASSERT_EQ(screen.run(), kRanOut);
  EXPECT_EQ(refusedEdge, 3);
  EXPECT_EQ(allowedEdge, pressedEdge);
  EXPECT_EQ(shownWhileHeld, 18);
  EXPECT_TOP_LINE(screen, 0);
  EXPECT_EQ(screen.machine.pc.display().pixel(prev.x1, prev.y1 + 5), 3);
}

INSTANTIATE_TEST_SUITE_P(Adapters, MouseScreen,
                         ::testing::Values(Adapter::Vga, Adapter::Ega, Adapter::Cga),
                         [](const auto& param) { return adapterName(param.param); });

struct FocusCase {
  Adapter adapter;
  std::vector<platform::KeyStroke> keys;
  int status;
  int topLine;
};

class KeyboardFocus : public ::testing::TestWithParam<FocusCase> {};

// The focus starts on "Next Page" and follows a key that presses another button. It stops at the
// end of a row instead of wrapping: in VGA three moves to the right still end on scroll down, so
// Space gives 2. In CGA "Next Page" ends the upper row, so Right leaves it there and Enter gives
// 18.
TEST_P(KeyboardFocus, ArrowsMoveTheFocusByTheLayout) {
  const FocusCase& c = GetParam();
  HelpScreen screen(c.adapter, false);
  screen.keys(c.keys);
  EXPECT_EQ(screen.run(), c.status);
  EXPECT_TOP_LINE(screen, c.topLine);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardFocus,
    ::testing::Values(
        // One row: 1 2 3 4, Return to Game only by its keys.
        FocusCase{Adapter::Vga, {kRight, kEnter}, kRanOut, 2},
        FocusCase{Adapter::Vga, {typed('6'), kRight, kRight, kSpace}, kRanOut, 2},
        FocusCase{Adapter::Vga, {typed('n'), kLeft, kLeft, kEnter}, kRanOut, 16},
        FocusCase{Adapter::Vga, {typed('n'), typed('4'), kEnter}, kRanOut, 0},
        FocusCase{Adapter::Ega, {kDown, kLeft, kEnter}, kRanOut, 18},
        FocusCase{Adapter::Ega, {kEnter, kSpace}, kRanOut, 36},
        // Two rows: Prev Next above, scroll up, Return to Game, scroll down below.
        FocusCase{Adapter::Cga, {kRight, kEnter}, kRanOut, 18},
        FocusCase{Adapter::Cga, {typed('n'), kLeft, kLeft, kEnter}, kRanOut, 0},
        FocusCase{Adapter::Cga, {kUp, kRight, kRight, kEnter}, kRanOut, 2},
        FocusCase{Adapter::Cga, {kDown, kLeft, kEnter}, kReturned, 2},
        FocusCase{Adapter::Cga, {kUp, kRight, kSpace}, kReturned, 0},
        FocusCase{Adapter::Cga, {kDown, typed('4'), kLeft, kLeft, kEnter}, kRanOut, 0}));

TEST(KeyboardFocusFrame, FollowsTheFocusAndRestoresTheOutline) {
  HelpScreen screen(Adapter::Vga, false);
  screen.keys({kRight});
  ASSERT_EQ(screen.run(), kRanOut);
  const platform::DisplayAdapter& display = screen.machine.pc.display();
  const toolkit::ButtonRecord& next = screen.layout.nextPage;
  const toolkit::ButtonRecord& down = screen.layout.scrollDown;
  // The same spot, two pixels outside the corner, is read on both buttons: colour 1 is the
  // ordinary outline, colour 0 the focus frame. Right must restore the first and draw the second.
  EXPECT_EQ(display.pixel(next.x1 - 2, next.y1 - 2), 1);
  EXPECT_EQ(display.pixel(down.x1 - 2, down.y1 - 2), 0);
}

// Writes one help page a profile as PNG into KARNOLITH_DUMP_DIR, when it is set.
TEST(HelpPicture, DumpsAPagePerProfile) {
  const char* directory = std::getenv("KARNOLITH_DUMP_DIR");
  if (directory == nullptr) GTEST_SKIP() << "KARNOLITH_DUMP_DIR is not set";
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga}) {
    for (bool mouse : {true, false}) {
      HelpScreen screen(adapter, mouse);
      // Without a mouse an extra Right moves the focus away from "Next Page", so the picture shows
      // the frame on another button.
      screen.keys(mouse ? std::vector{typed('n')} : std::vector{typed('n'), kRight});
      ASSERT_EQ(screen.run(), kRanOut);
      const std::string name = "help_" + adapterName(adapter) + (mouse ? "_mouse" : "_keys");
      // A result that converts to true means that writing failed. Each adapter is drawn with and
      // without a mouse, on the second page and on the first, which makes 12 files with distinct
      // names.
      EXPECT_FALSE(platform::writePng(std::filesystem::path(directory) / (name + ".png"),
                                      screen.machine.pc.display()));
      HelpScreen first(adapter, mouse);
      ASSERT_EQ(first.run(), kRanOut);
      EXPECT_FALSE(platform::writePng(std::filesystem::path(directory) / (name + "_first.png"),
                                      first.machine.pc.display()));
    }
  }
}

}  // namespace
}  // namespace help

// The game input loop: the pointer geometry, whole games with a mouse and with the keyboard,
// the game buttons and their keys, the Help move, the colour click and the Boss exit.
#include "game/game_loop.h"

#include <gtest/gtest.h>

#include "game/game_play_fixture.h"

namespace game_test {
namespace {

using game::SquareState;
using platform::Adapter;

constexpr Adapter kAdapters[] = {Adapter::Vga, Adapter::Ega, Adapter::Cga};

// --- geometry ----------------------------------------------------------------------------

TEST(SquareCentre, IsRoundedAsAWholeHalfToEven) {
  struct Case {
    Adapter adapter;
    int row, column;
    toolkit::PointerPosition want;
  };
  const Case cases[] = {
      {Adapter::Vga, 0, 0, {178, 96}},   // 168 + 9.5 and 87 + 9.5 go to the even neighbour
      {Adapter::Vga, 1, 1, {196, 116}},  // 196.5 and 115.5
      {Adapter::Ega, 0, 0, {178, 67}},    {Adapter::Ega, 13, 15, {462, 249}},  // 462.5
      {Adapter::Cga, 0, 0, {170, 45}},  // 2 x 80 + 10: the driver's doubled x
      {Adapter::Cga, 13, 15, {470, 175}},
  };
  for (const Case& c : cases) {
    const game::GameLayout layout = game::makeGameLayout(c.adapter, 14, 16);
    EXPECT_EQ(game::squareCentre(layout, {c.row, c.column}), c.want)
        << toolkit::adapterProfile(c.adapter).name << " " << c.row << ", " << c.column;
  }
}

TEST(SquareAtPointer, CoversTheFieldToItsLastPixel) {
  struct Case {
    Adapter adapter;
    int x, y;
    bool onField;
    int row, column;
  };
  const Case cases[] = {
      {Adapter::Vga, 168, 87, true, 0, 0},    {Adapter::Vga, 167, 87, false, 0, 0},
      {Adapter::Vga, 168, 86, false, 0, 0},   {Adapter::Vga, 471, 352, true, 13, 15},
      {Adapter::Vga, 472, 352, false, 0, 0},  {Adapter::Vga, 471, 353, false, 0, 0},
      {Adapter::Vga, 186, 105, true, 0, 0},  // the gap after a square still counts
      {Adapter::Ega, 471, 255, true, 13, 15}, {Adapter::Ega, 471, 256, false, 0, 0},
      {Adapter::Cga, 160, 40, true, 0, 0},    {Adapter::Cga, 159, 40, false, 0, 0},
      {Adapter::Cga, 479, 179, true, 13, 15}, {Adapter::Cga, 480, 179, false, 0, 0},
      {Adapter::Cga, 181, 49, true, 0, 1},
  };
  for (const Case& c : cases) {
    const game::GameLayout layout = game::makeGameLayout(c.adapter, 14, 16);
    const std::optional<game::Square> square = game::squareAtPointer(layout, {c.x, c.y});
    EXPECT_EQ(square.has_value(), c.onField) << c.x << ", " << c.y;
    if (c.onField) {
      EXPECT_EQ(square, (game::Square{c.row, c.column})) << c.x << ", " << c.y;
    }
  }
}

TEST(NextBackgroundColor, HasNoLimitButStaysInItsFieldAndIn16Bits) {
  const std::pair<int, int> cases[] = {{10, 11},   {63, 64},       {64, 65}, {998, 999},
                                       {999, 936}, {32767, 32704}, {-1, 0}};
  for (const auto& [before, after] : cases) EXPECT_EQ(game::nextBackgroundColor(before), after);
  EXPECT_EQ(game::nextBackgroundColor(999) % 64, 1000 % 64);  // the same colour shows
}

// --- whole games ---------------------------------------------------------------------------

class GameInEveryProfile : public ::testing::TestWithParam<Adapter> {};
INSTANTIATE_TEST_SUITE_P(Profiles, GameInEveryProfile, ::testing::ValuesIn(kAdapters), adapterName);

TEST_P(GameInEveryProfile, AFloodThatFindsTheLastGoldBarWins) {
  GameRig rig(GetParam());
  rig.setFloodBoard();
  rig.click(500, 3, 7);  // a numbered square with a gold bar: one found
  // The flood of the left part finds the other two; the button, held past the beep, ends
  // the wait of the win at once.
  rig.press(1000, rig.centreOf(4, 0), platform::kLeftButton, 1000);
  EXPECT_EQ(rig.play(), -1);

  EXPECT_EQ(rig.program.board.goldFound, 3);
  for (int column = 0; column <= 5; ++column) {
    for (int row = 0; row < 5; ++row) EXPECT_EQ(rig.stateAt({row, column}), SquareState::Uncovered);
  }
  EXPECT_EQ(rig.stateAt({0, 7}), SquareState::Covered);
  EXPECT_EQ(rig.machine.frontEnd.beeps, 1);
  EXPECT_EQ(rig.machine.frontEnd.lastBeep.frequencyHz, 800);
  EXPECT_EQ(rig.machine.frontEnd.lastBeep.durationMs, 250);
  EXPECT_FALSE(rig.machine.pc.clock().eventEnabled());

  // The uncovered part is one plain area; the covered squares and the mines stand out.
  const int winColor = GetParam() == Adapter::Cga ? 2 : 14;
  EXPECT_TRUE(SquarePicture(rig, 1, 1).fill(winColor).matches(rig));  // its gold bar is gone
  EXPECT_TRUE(SquarePicture(rig, 3, 7).fill(winColor).matches(rig));
  EXPECT_TRUE(
      SquarePicture(rig, 2, 6).then(art::drawCoveredSquare).then(art::drawMine).matches(rig));
  EXPECT_TRUE(SquarePicture(rig, 0, 7).then(art::drawCoveredSquare).matches(rig));
}

TEST_P(GameInEveryProfile, ALossShowsTheTruthOfTheField) {
  GameRig rig(GetParam());
  rig.setBoard(kFloodContents, {"o#####BB", "#B####?#", "#######?", "#######o", "#######o"});
  rig.press(500, rig.centreOf(4, 6), platform::kLeftButton, 1000);
  EXPECT_EQ(rig.play(), -1);

  EXPECT_EQ(rig.machine.frontEnd.beeps, 1);
  EXPECT_FALSE(rig.machine.pc.clock().eventEnabled());
  EXPECT_EQ(rig.stateAt({4, 6}), SquareState::Covered);  // the board is left as it was
  EXPECT_EQ(rig.stateAt({1, 6}), SquareState::QuestionMark);
  EXPECT_FALSE(rig.machine.pc.mouse().pointerVisible());  // it stays hidden after a loss

  // A wrong bomb mark gets its cross; a right one only its bomb.
  EXPECT_TRUE(SquarePicture(rig, 0, 7)
                  .then(art::drawCoveredSquare)
                  .then(art::drawMine)
                  .then(art::drawFalseMarkCross)
                  .matches(rig));
  EXPECT_TRUE(
      SquarePicture(rig, 0, 6).then(art::drawCoveredSquare).then(art::drawMine).matches(rig));
  // A question mark on a mine gives way to the bomb; on a safe square it stays.
  EXPECT_TRUE(
      SquarePicture(rig, 1, 6).then(art::drawCoveredSquare).then(art::drawMine).matches(rig));
  EXPECT_TRUE(
      SquarePicture(rig, 2, 7).then(art::drawCoveredSquare).then(art::drawQueryMark).matches(rig));
  // Gold not found shows as a buried bar, over a wrong mark too.
  EXPECT_TRUE(
      SquarePicture(rig, 3, 5).then(art::drawCoveredSquare).then(art::drawBuriedGold).matches(rig));
  EXPECT_TRUE(SquarePicture(rig, 1, 1)
                  .then(art::drawCoveredSquare)
                  .then(art::drawMine)
                  .then(art::drawFalseMarkCross)
                  .then(art::drawBuriedGold)
                  .matches(rig));
  // The gold found stays as it was; the exploded mine is drawn last.
  EXPECT_TRUE(SquarePicture(rig, 3, 7)
                  .then(art::drawUncoveredSquare)
                  .then(art::drawGoldSquare)
                  .digit(3)
                  .matches(rig));
  EXPECT_TRUE(SquarePicture(rig, 4, 6)
                  .then(art::drawCoveredSquare)
                  .then(art::drawExplodedMine)
                  .matches(rig));
}

TEST_P(GameInEveryProfile, AKeyboardGameWinsAndTheCursorNeverLeavesTheBoard) {
  GameRig rig(GetParam(), false);
  rig.setFloodBoard();
  std::int64_t t = 100;
  auto next = [&t] { return t += 50; };
  for (std::uint8_t scan : {platform::scan::Left, platform::scan::Up}) rig.extended(next(), scan);
  rig.extended(next(), platform::scan::Right);
  rig.letter(next(), ' ');  // (0, 1): Left and Up at (0, 0) went nowhere
  rig.extended(next(), platform::scan::End);
  rig.extended(next(), platform::scan::Right);
  rig.extended(next(), platform::scan::Down);
  rig.letter(next(), ' ');  // (4, 7)
  rig.extended(next(), platform::scan::PageUp);
  rig.letter(next(), ' ');  // (0, 7)
  rig.extended(next(), platform::scan::Home);
  rig.extended(next(), platform::scan::PageDown);
  rig.letter(next(), ' ');  // (4, 0)
  rig.letter(next(), '6');
  rig.letter(next(), '4');
  rig.letter(next(), '4');
  rig.letter(next(), ' ');  // (4, 0) again: its mark moves on to the question mark
  rig.extended(next(), platform::scan::End);
  rig.extended(next(), platform::scan::Up);
  rig.letter(next(), '\r');  // (3, 7): a gold bar
  rig.extended(next(), platform::scan::Home);
  rig.extended(next(), platform::scan::Down);
  rig.extended(next(), platform::scan::Down);
  rig.letter(next(), '\r');  // (2, 0): the flood finds the rest
  rig.letter(next(), 'x');   // any key ends the win's wait
  EXPECT_EQ(rig.play(), -1);

  EXPECT_EQ(rig.stateAt({0, 1}), SquareState::BombMark);
  EXPECT_EQ(rig.stateAt({4, 7}), SquareState::BombMark);
  EXPECT_EQ(rig.stateAt({0, 7}), SquareState::BombMark);
  EXPECT_EQ(rig.stateAt({4, 0}), SquareState::Uncovered);  // the flood opened its question mark
  EXPECT_EQ(rig.program.board.goldFound, 3);
  EXPECT_EQ(rig.stateAt({2, 0}), SquareState::Uncovered);
  EXPECT_TRUE(rig.machine.frontEnd.idle());
}

TEST_P(GameInEveryProfile, MarksCycleOneStepForEachRightClickHoweverLongItIsHeld) {
  for (int clicks = 1; clicks <= 3; ++clicks) {
    GameRig rig(GetParam());
    rig.setFloodBoard();
    for (int i = 0; i < clicks; ++i) {
      rig.press(500 + 2000 * i, rig.centreOf(2, 2), platform::kRightButton, 1500);
    }
    rig.click(9000, 0, 0, platform::kRightButton);  // an uncovered square takes no mark
    EXPECT_EQ(rig.play(), 3);

    const SquareState want[] = {SquareState::BombMark, SquareState::QuestionMark,
                                SquareState::Covered};
    EXPECT_EQ(rig.stateAt({2, 2}), want[clicks - 1]) << clicks << " clicks";
    EXPECT_EQ(rig.stateAt({0, 0}), SquareState::Uncovered);
    SquarePicture picture(rig, 2, 2);
    picture.then(art::drawCoveredSquare);
    if (clicks == 1) picture.then(art::drawMine);
    if (clicks == 2) picture.then(art::drawQueryMark);
    EXPECT_TRUE(picture.matches(rig)) << clicks << " clicks";
  }
}

TEST(GameWithMouse, SpaceAndEnterUncoverAndOnlyTheRightButtonMarks) {
  GameRig rig(Adapter::Vga);
  rig.setFloodBoard();
  rig.extended(500, platform::scan::End);  // the pointer to (4, 7)
  rig.letter(600, ' ');
  rig.extended(700, platform::scan::Up);
  rig.letter(800, '\r');
  EXPECT_EQ(rig.play(), 3);
  EXPECT_EQ(rig.stateAt({4, 7}), SquareState::Uncovered);
  EXPECT_EQ(rig.stateAt({3, 7}), SquareState::Uncovered);
  EXPECT_EQ(rig.program.board.goldFound, 1);
}

TEST(GameWithMouse, HeldLeftButtonUncoversOnce) {
  GameRig rig(Adapter::Vga);
  rig.setFloodBoard();
  rig.press(500, rig.centreOf(3, 7), platform::kLeftButton, 2000);
  EXPECT_EQ(rig.play(), 3);
  EXPECT_EQ(rig.program.board.goldFound, 1);
  EXPECT_EQ(rig.machine.frontEnd.beeps, 0);
}

TEST(GameWithMouse, ArrowKeysStepThePointerBySquaresWithinTheirMargins) {
  struct Case {
    std::vector<std::uint8_t> scans;
    toolkit::PointerPosition want;
  };
  // The flood board in VGA: X0 = 244, Y0 = 87; the pointer starts at (0, 0), (254, 96).
  const std::vector<std::uint8_t> downs(10, platform::scan::Down);
  const std::vector<std::uint8_t> rights(40, platform::scan::Right);
  const std::vector<std::uint8_t> ups(10, platform::scan::Up);
  const std::vector<std::uint8_t> lefts(20, platform::scan::Left);
  const Case cases[] = {
      {downs, {254, 172}},  // stops at row 4: the next step would pass the field's bottom
      {rights, {634, 96}},  // Right goes on to the screen's edge
      {ups, {254, 1}},
      {lefts, {7, 96}},
      {{platform::scan::End}, {386, 172}},  // 386.5 and 172.5 to the even neighbour
      {{platform::scan::End, platform::scan::Home}, {254, 96}},
      {{platform::scan::Right, platform::scan::PageDown}, {273, 172}},
      {{platform::scan::End, platform::scan::PageUp}, {386, 96}},
  };
  for (const Case& c : cases) {
    GameRig rig(Adapter::Vga);
    rig.setFloodBoard();
    ASSERT_EQ(rig.centreOf(0, 0), (toolkit::PointerPosition{254, 96}));
    std::int64_t t = 500;
    for (std::uint8_t scan : c.scans) rig.extended(t += 10, scan);
    EXPECT_EQ(rig.play(), 3);
    const platform::MouseDriver& mouse = rig.machine.pc.mouse();
    EXPECT_EQ((toolkit::PointerPosition{mouse.positionX(), mouse.positionY()}), c.want)
        << c.scans.size() << " keys, first " << int(c.scans.front());
  }
}

// --- the game buttons ----------------------------------------------------------------------

TEST_P(GameInEveryProfile, HelpWithTheRightButtonUncoversTheFoundSquare) {
  GameRig rig(GetParam());
  rig.setFloodBoard();
  rig.clickOn(500, rig.layout().help, platform::kRightButton);
  EXPECT_EQ(rig.play(), 3);
  EXPECT_EQ(rig.stateAt({1, 0}), SquareState::Uncovered);  // first covered safe square
  EXPECT_EQ(rig.program.board.goldFound, 2);               // its flood found two
  for (int column = 0; column < 8; ++column) {
    for (int row = 0; row < 5; ++row) {
      EXPECT_NE(rig.stateAt({row, column}), SquareState::BombMark);
    }
  }
  const platform::MouseDriver& mouse = rig.machine.pc.mouse();
  EXPECT_EQ((toolkit::PointerPosition{mouse.positionX(), mouse.positionY()}), rig.centreOf(1, 0));
}

const std::vector<std::string> kAllMarkedContents{"...M", ".G.."};
const std::vector<std::string> kAllMarkedStates{"oo?#", "oBoB"};

TEST_P(GameInEveryProfile, HelpWithNothingSafeLeftActsOnTheLastClickedSquare) {
  GameRig rig(GetParam());
  rig.setBoard(kAllMarkedContents, kAllMarkedStates);
  for (int i = 0; i < 3; ++i) rig.click(500 + 500 * i, 0, 3, platform::kRightButton);
  rig.clickOn(3000, rig.layout().help);
  rig.letter(4000, 'x');  // the Help button waited for the release: a key ends the loss
  EXPECT_EQ(rig.play(), -1);
  EXPECT_EQ(rig.machine.frontEnd.beeps, 1);  // lost on the mine at (0, 3)
  EXPECT_TRUE(SquarePicture(rig, 0, 3)
                  .then(art::drawCoveredSquare)
                  .then(art::drawExplodedMine)
                  .matches(rig));
}

TEST_P(GameInEveryProfile, HelpKeyWithoutMouseRunsTheSquareCommandOnce) {
  GameRig rig(GetParam(), false);
  rig.setBoard(kAllMarkedContents, kAllMarkedStates);
  rig.extended(500, platform::scan::End);
  rig.extended(600, platform::scan::Up);  // the cursor on the mine at (0, 3)
  rig.letter(700, 'h');
  rig.letter(800, 'x');  // ends the loss's wait
  rig.letter(800, 'y');  // would end a second one
  EXPECT_EQ(rig.play(), -1);
  EXPECT_EQ(rig.machine.frontEnd.beeps, 1);
  EXPECT_EQ(rig.machine.pc.keyboard().size(), 1u);
}

TEST_P(GameInEveryProfile, HelpKeyWithoutMouseUncoversTheFirstSafeSquare) {
  GameRig rig(GetParam(), false);
  rig.setFloodBoard();
  rig.letter(500, 'H');
  EXPECT_EQ(rig.play(), 3);
  EXPECT_EQ(rig.stateAt({1, 0}), SquareState::Uncovered);
  EXPECT_EQ(rig.program.board.goldFound, 2);
  // The key's mark on Help is taken away again: the outline ring is back in colour 1.
  const toolkit::ButtonRecord help = rig.layout().help;
  const int ring = GetParam() == Adapter::Cga ? help.x1 - 1 : help.x1 - 2;
  EXPECT_EQ(rig.pixel(ring, help.y1), 1);
}

TEST(GameWithMouse, EscapeIsTheBossKey) {
  GameRig rig(Adapter::Vga);
  rig.setFloodBoard();
  rig.key(500, {27, platform::scan::Escape});
  const std::optional<platform::ProgramEnd> end = rig.playToEnd();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, platform::exit_status::Ended);
  EXPECT_EQ(end->cause, platform::EndCause::Boss);  // the page blanks itself for it
  EXPECT_EQ(rig.machine.pc.display().mode(), platform::VideoMode::Cga04h);
  EXPECT_FALSE(rig.machine.pc.clock().eventEnabled());
}

TEST(GameWithoutMouse, EscapeIsTheExitKeyAndBIsTheBoss) {
  {
    GameRig rig(Adapter::Vga, false);
    rig.setFloodBoard();
    rig.key(500, {27, platform::scan::Escape});
    EXPECT_EQ(rig.play(), -1);
    const toolkit::ButtonRecord exit = rig.layout().exit;
    EXPECT_EQ(rig.pixel(exit.x1 - 2, exit.y1), 0);  // the key's mark on Exit
    EXPECT_EQ(rig.machine.pc.display().mode(), platform::VideoMode::Vga12h);
  }
  {
    GameRig rig(Adapter::Cga, false);
    rig.setFloodBoard();
    rig.letter(500, 'b');
    EXPECT_EQ(rig.play(), platform::exit_status::Ended);
    EXPECT_FALSE(rig.machine.pc.clock().eventEnabled());
  }
}

TEST_P(GameInEveryProfile, ExitButtonEndsTheGameAndTheClockShowsThePlayingTime) {
  GameRig rig(GetParam());
  rig.setFloodBoard();
  rig.clickOn(65500, rig.layout().exit);
  EXPECT_EQ(rig.play(), -1);
  EXPECT_TRUE(showsText(rig, rig.layout().timeValue, "  1:05"));
}

TEST(GameWithMouse, SaveKeyPutsThePointerOnSaveAndSaves) {
  GameRig rig(Adapter::Vga);
  rig.setFloodBoard();
  rig.click(500, 3, 7);
  rig.letter(1000, 's');
  EXPECT_EQ(rig.play(), 3);
  // Saved once, the board as it stood.
  ASSERT_EQ(rig.program.saved.size(), 1u);
  EXPECT_TRUE(sameBoard(rig.program.saved.front(), rig.program.board));
  const platform::MouseDriver& mouse = rig.machine.pc.mouse();
  EXPECT_EQ((toolkit::PointerPosition{mouse.positionX(), mouse.positionY()}),
            rig.centreOf(rig.layout().save));
  EXPECT_TRUE(mouse.pointerVisible());
}

TEST_P(GameInEveryProfile, ClickingACounterStepsTheColourWhileTheButtonIsHeld) {
  GameRig rig(GetParam());
  rig.setFloodBoard();
  rig.program.state.options.backgroundColor = 990;
  rig.press(500, rig.centreOf(rig.layout().minesCounter), platform::kLeftButton, 200);
  EXPECT_EQ(rig.play(), 3);
  const int color = rig.program.state.options.backgroundColor;
  EXPECT_GT(color, 63);  // past 999 it came back down by 64, so many steps were made
  EXPECT_LE(color, 999);
  EXPECT_LT(color, 990);
  const platform::DisplayAdapter& display = rig.machine.pc.display();
  if (GetParam() == Adapter::Cga) {
    EXPECT_EQ(display.cgaBackground(), 1);  // the foreground 1 picks blue
    EXPECT_EQ(display.cgaPalette(), color & 1);
  } else {
    EXPECT_EQ(display.attributeColor(0), color & 63);
    EXPECT_EQ(display.borderColor(), color & 63);
  }
}

// The end of a game is told once its clock is off and its message is up: won or lost, the
// seconds the counter shows, the board, how the game started and whether Help was used.
TEST(GameEnd, IsToldWithItsTimeItsBoardAndHowItWasPlayed) {
  using Outcome = platform::GameResult::Outcome;
  const platform::BoardSize flood{5, 8, 5, 3};
  struct Case {
    const char* name;
    bool mouse;
    std::function<void(GameRig&)> play;
    std::vector<platform::GameResult> told;
  };
  const Case cases[] = {
      // The win's beep lasts a quarter of a second: the clock goes on to 4 meanwhile.
      {"a win after 3.9 s, on a loaded board",
       true,
       [](GameRig& rig) {
         rig.click(500, 3, 7);
         rig.click(3900, 4, 0);
         rig.letter(6000, 'x');
       },
       {{Outcome::Won, 4, flood, true, false}}},
      {"a loss after 75 s",
       true,
       [](GameRig& rig) {
         rig.click(75500, 4, 6);
         rig.letter(76000, 'x');
       },
       {{Outcome::Lost, 75, flood, true, false}}},
      {"a win helped by the Help key",
       false,
       [](GameRig& rig) {
         rig.letter(500, 'h');  // (1, 0): the flood finds two gold bars
         rig.extended(600, platform::scan::End);
         rig.extended(700, platform::scan::Up);
         rig.letter(800, '\r');  // (3, 7), the last one
         rig.letter(900, 'x');
       },
       {{Outcome::Won, 1, flood, true, true}}},
      {"a game left by Exit", true, [](GameRig& rig) { rig.letter(500, 'e'); }, {}},
  };
  for (const Case& c : cases) {
    GameRig rig(Adapter::Vga, c.mouse);
    rig.setFloodBoard();
    c.play(rig);
    EXPECT_EQ(rig.play(), -1) << c.name;
    EXPECT_EQ(rig.machine.frontEnd.results, c.told) << c.name;
  }

  // A fresh board counts as played from its start; its clock starts at 0:00 again.
  GameRig rig(Adapter::Vga, false);
  rig.start = game::GameStart::NewBoard;
  rig.program.state.options = {3, 6, 2, 1, 10};
  rig.program.currentGame.shownSeconds = 99;
  rig.extended(500, platform::scan::Right);
  rig.letter(600, ' ');
  rig.letter(700, 'e');
  EXPECT_EQ(rig.play(), -1);
  EXPECT_TRUE(rig.machine.frontEnd.results.empty());
  EXPECT_EQ(rig.program.currentGame.shownSeconds, 0);
}

TEST(GameStart, OptionsThatCouldNeverMakeABoardStartNothing) {
  GameRig rig(Adapter::Vga);
  rig.program.state.options = {2, 3, 35, 10, 10};
  rig.start = game::GameStart::NewBoard;
  const std::vector<std::uint8_t> before = rig.machine.pc.display().framebuffer();
  EXPECT_EQ(rig.play(), -1);
  EXPECT_EQ(rig.machine.pc.display().framebuffer(), before);
  EXPECT_FALSE(rig.machine.pc.clock().eventEnabled());
}

TEST(GameStart, ANewGameFromASeedCanBeWonSquareBySquare) {
  GameRig rig(Adapter::Vga, false);
  rig.start = game::GameStart::NewBoard;
  rig.program.random.seed(20240601);
  // The same seed makes the same board here, so the test knows where everything lies.
  game::Board expected;
  game::RandomGenerator random(20240601);
  ASSERT_FALSE(game::startNewGame(expected, rig.program.state.options, random));
  const game::BoardOptions& options = rig.program.state.options;
  std::int64_t t = 500;
  for (int row = 0; row < options.rows; ++row) {
    for (int column = 0; column < options.columns; ++column) {
      if (column > 0) rig.extended(t += 5, platform::scan::Right);
      if (expected.hasGold({row, column})) rig.letter(t += 5, '\r');
    }
    rig.extended(t += 5, platform::scan::Home);
    for (int down = 0; down <= row; ++down) rig.extended(t += 5, platform::scan::Down);
  }
  rig.letter(t += 100, 'x');
  EXPECT_EQ(rig.play(), -1);
  EXPECT_EQ(rig.program.board.goldFound, options.goldCount);
  EXPECT_EQ(rig.machine.frontEnd.beeps, 1);
  for (int row = 0; row < options.rows; ++row) {
    for (int column = 0; column < options.columns; ++column) {
      EXPECT_EQ(rig.program.board.hasMine({row, column}), expected.hasMine({row, column}));
    }
  }
}

}  // namespace
}  // namespace game_test

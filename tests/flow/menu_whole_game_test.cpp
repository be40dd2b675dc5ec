// Whole games from the opening screen, by mouse and by keyboard, won and lost, in each
// profile: the opening screen comes back afterwards with the clock stopped.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flow/menu_loops.h"
#include "game/game_loop.h"
#include "game/reveal.h"
#include "menu_fixture.h"
#include "platform/rounding.h"

namespace {

using menu_test::MenuRun;
using platform::Adapter;

enum class Input { Mouse, Keyboard };
enum class Outcome { Won, Lost, Left };  // Left: the game's Exit button

struct Game {
  Adapter adapter;
  Input input;
  Outcome outcome;
};

std::string gameName(const ::testing::TestParamInfo<Game>& param) {
  return std::string(toolkit::adapterProfile(param.param.adapter).name) +
         (param.param.input == Input::Mouse ? "Mouse" : "Keyboard") +
         (param.param.outcome == Outcome::Won    ? "Won"
          : param.param.outcome == Outcome::Lost ? "Lost"
                                                 : "Left");
}

void PrintTo(const Game& game, std::ostream* out) {
  *out << gameName(::testing::TestParamInfo<Game>(game, 0));
}

std::string tailOf(const Game& game) {
  const char* letters[] = {"v", "e", "c"};
  return std::string(letters[static_cast<int>(game.adapter)]) +
         (game.input == Input::Keyboard ? "n" : "");
}

// The squares to uncover, in order, for the outcome: the first mine for a loss; for a win the
// gold bars, each one that no earlier flood has reached, until the last one is found.
std::vector<game::Square> plan(const flow::Program& program, Outcome outcome) {
  const game::Board& board = program.board;
  const int rows = program.state.options.rows;
  const int columns = program.state.options.columns;
  game::Board scratch = board;
  std::vector<game::Square> squares;
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      if (outcome == Outcome::Lost && board.hasMine({row, column})) return {{row, column}};
      if (outcome == Outcome::Won && board.hasGold({row, column}) &&
          scratch.stateAt({row, column}) == game::SquareState::Covered) {
        squares.push_back({row, column});
        game::floodFrom(scratch, {row, column});
        if (scratch.goldFound == program.state.options.goldCount) return squares;
      }
    }
  }
  return squares;
}

// Queues the moves of the plan from now on: clicks on the squares' centres, or cursor keys
// and Enter from the top-left square.
void queueMoves(MenuRun& run, const Game& game) {
  run.cursorMs = run.machine.pc.nowUs() / 1000;
  const std::vector<game::Square> squares = plan(run.program, game.outcome);
  ASSERT_FALSE(squares.empty());
  game::Square at{0, 0};
  for (const game::Square& square : squares) {
    if (game.input == Input::Mouse) {
      const toolkit::PointerPosition centre =
          game::squareCentre(run.program.currentGame.layout, square);
      run.click(centre.x, centre.y);
      continue;
    }
    for (; at.row < square.row; ++at.row) run.key(menu_test::kDown);
    for (; at.row > square.row; --at.row) run.key(menu_test::kUp);
    for (; at.column < square.column; ++at.column) run.key(menu_test::kRight);
    for (; at.column > square.column; --at.column) run.key(menu_test::kLeft);
    run.key(menu_test::kEnter);
  }
}

class WholeGameTest : public ::testing::TestWithParam<Game> {};

std::vector<Game> allGames() {
  std::vector<Game> games;
  for (Adapter adapter : {Adapter::Vga, Adapter::Ega, Adapter::Cga})
    for (Input input : {Input::Mouse, Input::Keyboard})
      for (Outcome outcome : {Outcome::Won, Outcome::Lost, Outcome::Left})
        games.push_back({adapter, input, outcome});
  return games;
}

INSTANTIATE_TEST_SUITE_P(Games, WholeGameTest, ::testing::ValuesIn(allGames()), gameName);

TEST_P(WholeGameTest, FromTheOpeningScreenAndBack) {
  const Game game = GetParam();
  const bool mouse = game.input == Input::Mouse;
  MenuRun run(tailOf(game));
  std::vector<std::uint8_t> opening;
  platform::MouseState startPointer;
  run.then([&] {
    opening = run.display().framebuffer();
    startPointer = run.machine.pc.mouse().read();
  });
  if (mouse) {
    const toolkit::ButtonRecord play = flow::focusButton(game.adapter, flow::kFocusPlay);
    const bool cga = game.adapter == Adapter::Cga;
    run.click(cga ? play.x1 + play.x2 : platform::divideRoundHalfEven(play.x1 + play.x2, 2),
              platform::divideRoundHalfEven(play.y1 + play.y2, 2));
  } else {
    run.key(menu_test::kEnter);  // the focus starts on Play Game
  }
  bool played = false;
  bool won = false;
  bool clockOff = false;
  bool backAtOpening = false;
  platform::MouseState endPointer;
  run.pause(500).then([&] {
    played = run.program.currentGame.layout.rows == 14 && run.machine.pc.clock().eventEnabled();
    if (game.outcome == Outcome::Left) {
      run.cursorMs = run.machine.pc.nowUs() / 1000;
      run.pause(2000).text("e");  // the clock runs until the way back stops it
    } else {
      queueMoves(run, game);
      // The end-of-game message waits for a key or a click after its beep.
      run.pause(600);
      if (mouse)
        run.click(4, 4);
      else
        run.text("q");
    }
    run.pause(3000).then([&] {
      won = run.program.board.goldFound == run.program.state.options.goldCount;
      clockOff = !run.machine.pc.clock().eventEnabled();
      backAtOpening = menu_test::sameWithinFrame(run.display(), opening, game.adapter);
      endPointer = run.machine.pc.mouse().read();
    });
  });
  EXPECT_EQ(run.run(), platform::exit_status::ScriptRanOut);
  EXPECT_TRUE(played);
  EXPECT_EQ(run.machine.frontEnd.beeps, game.outcome == Outcome::Left ? 0 : 1);
  EXPECT_EQ(won, game.outcome == Outcome::Won);
  EXPECT_TRUE(clockOff);
  EXPECT_TRUE(backAtOpening);
  if (mouse) {
    EXPECT_EQ(endPointer, startPointer);  // where the driver's reset puts it
  } else {
    EXPECT_EQ(run.focusRings(), std::vector<int>{flow::kFocusPlay});
  }
}

}  // namespace

// After a game, About and a load that finds no saved game only bring the opening screen back:
// they start no game.
TEST(AfterAGame, AboutOrAFailedLoadStartsNoGame) {
  for (const char* tail : {"v", "vn"}) {
    MenuRun run(tail);
    std::vector<std::uint8_t> opening;
    run.then([&] { opening = run.display().framebuffer(); });
    run.text("p").pause(300).text("e").pause(300);  // Play Game, then the game's Exit
    bool played = false;
    run.then([&] { played = run.program.currentGame.layout.rows == 14; });
    std::vector<bool> onOpening;
    auto look = [&] {
      onOpening.push_back(menu_test::sameWithinFrame(run.display(), opening, Adapter::Vga) &&
                          !run.machine.pc.clock().eventEnabled());
    };
    run.text("a").pause(300).key(menu_test::kEscape).pause(300).then(look);
    run.text("l").pause(300).then(look);
    EXPECT_EQ(run.run(), platform::exit_status::ScriptRanOut) << tail;
    EXPECT_TRUE(played) << tail;
    EXPECT_EQ(onOpening, (std::vector<bool>{true, true})) << tail;
  }
}

// A game on a virtual PC for the game's tests: a profile, a board drawn as a picture, user
// input at PC times, and pictures of single squares to hold the screen against.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/count_digits.h"
#include "art/square_art.h"
#include "game/board.h"
#include "game/game_loop.h"
#include "game/game_screen.h"
#include "platform/rounding.h"
#include "support/test_folder.h"
#include "support/test_machine.h"
#include "toolkit/adapter_profile.h"
#include "toolkit/palette.h"

namespace game_test {

// Test names by profile: .../VGA, .../EGA, .../CGA.
inline std::string adapterName(const ::testing::TestParamInfo<platform::Adapter>& info) {
  return std::string(toolkit::adapterProfile(info.param).name);
}

// A folder of its own for each test, removed afterwards.
inline std::filesystem::path freshDirectory() {
  return testing_support::freshTestFolder("karnolith-game-");
}

// The board of a picture: contents "M" mine, "G" gold bar, "." neither; states "o"
// uncovered, "#" covered, "B" bomb mark, "?" question mark. Neighbour counts and the gold
// found follow from them.
inline game::Board boardFromPictures(const std::vector<std::string>& contents,
                                     const std::vector<std::string>& states) {
  game::Board board;
  const int rows = static_cast<int>(contents.size());
  const int columns = static_cast<int>(contents.front().size());
  board.rows = rows;
  board.columns = columns;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::size_t at = game::Board::index({row, column});
      const char content =
          contents[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      board.mine[at] = content == 'M';
      board.gold[at] = content == 'G';
      const char look = states[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      board.state[at] = static_cast<std::int16_t>(look == 'o'   ? 1
                                                  : look == 'B' ? 2
                                                  : look == '?' ? 3
                                                                : 0);
      if (board.gold[at] != 0 && look == 'o') ++board.goldFound;
    }
  }
  game::countAdjacentMines(board);
  return board;
}

// The flood game of tests/data/games/flood.tmp.
inline const std::vector<std::string> kFloodContents{"......M.", ".G....M.", "......M.", ".....GMG",
                                                     "......M."};
inline const std::vector<std::string> kFreshStates{"o#######", "########", "########", "########",
                                                   "########"};

// What a game is played with, held as the program holds it: the choices of the run (adapter,
// mouse, options), the board, the random generator and the game on the screen. The flow's
// tests play on the program's own record instead.
struct GameRecord {
  struct State {
    std::optional<platform::Adapter> adapter;
    bool mousePresent = false;
    game::BoardOptions options;
  };

  explicit GameRecord(platform::Pc& machine) : pc(machine) {}

  toolkit::Screen screen() const { return toolkit::Screen{pc, *state.adapter, state.mousePresent}; }
  const toolkit::AdapterProfile& profile() const { return screen().profile(); }

  platform::Pc& pc;
  State state;
  game::Board board;
  game::CurrentGame currentGame;
  game::RandomGenerator random;
  std::vector<game::Board> saved;  // the board at each press of Save
};

// One game on the record, as the main loop plays it.
inline void playOneGame(GameRecord& record, game::GameStart start) {
  const game::Game game{record.screen(),      record.board,
                        record.state.options, record.random,
                        record.currentGame,   [&record] { record.saved.push_back(record.board); }};
  game::runGame(game, start);
}

// Every table of two boards is the same.
inline ::testing::AssertionResult sameBoard(const game::Board& a, const game::Board& b) {
  if (a.rows != b.rows || a.columns != b.columns || a.state != b.state || a.mine != b.mine ||
      a.adjacentMines != b.adjacentMines || a.gold != b.gold || a.goldFound != b.goldFound) {
    return ::testing::AssertionFailure() << "the boards differ";
  }
  return ::testing::AssertionSuccess();
}

// A game on a record of the kind `Record` (GameRecord, or the program's record in the flow's
// tests), played by `playOne` as `start` says: the machine, the drawn screen, input at PC
// times.
template <typename Record, auto playOne>
struct BasicGameRig {
  explicit BasicGameRig(platform::Adapter adapter, bool mouse = true)
      : directory(freshDirectory()), program(machine.pc) {
    const toolkit::AdapterProfile& profile = toolkit::adapterProfile(adapter);
    machine.pc.setFileStore(std::make_unique<platform::FileStore>(directory));
    program.state.adapter = adapter;
    program.state.mousePresent = mouse;
    machine.pc.setMode(profile.graphicsMode);
    if (adapter != platform::Adapter::Cga) {
      toolkit::applyPalette(program.screen(), program.state.options.backgroundColor);
    }
    machine.pc.bindF12();
    machine.pc.setClockHandler([this] { game::clockTick(program.screen(), program.currentGame); });
    machine.pc.mouse().reset();
  }
  ~BasicGameRig() {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }

  // A resumed game on the board of the pictures.
  void setBoard(const std::vector<std::string>& contents, const std::vector<std::string>& states) {
    program.board = boardFromPictures(contents, states);
    game::BoardOptions& options = program.state.options;
    options.rows = static_cast<std::int16_t>(contents.size());
    options.columns = static_cast<std::int16_t>(contents.front().size());
    int mines = 0;
    int gold = 0;
    for (int row = 0; row < options.rows; ++row) {
      for (int column = 0; column < options.columns; ++column) {
        mines += program.board.hasMine({row, column}) ? 1 : 0;
        gold += program.board.hasGold({row, column}) ? 1 : 0;
      }
    }
    options.mineCount = static_cast<std::int16_t>(mines);
    options.goldCount = static_cast<std::int16_t>(gold);
    start = game::GameStart::LoadedBoard;
  }
  void setFloodBoard() { setBoard(kFloodContents, kFreshStates); }

  // The game screen of the board as set, drawn as a game starts it.
  void drawGameScreen() {
    program.currentGame.layout = layout();
    game::drawGameScreen(program.screen(), program.currentGame.layout, program.board,
                         program.state.options);
  }
  const game::GameLayout& gameLayout() const { return program.currentGame.layout; }

  game::GameLayout layout() const {
    const game::BoardOptions& options = program.state.options;
    return game::makeGameLayout(*program.state.adapter, options.rows, options.columns);
  }
  toolkit::PointerPosition centreOf(int row, int column) const {
    return game::squareCentre(layout(), {row, column});
  }
  // The middle of a rectangle in driver coordinates.
  toolkit::PointerPosition centreOf(const toolkit::ButtonRecord& record) const {
    const int y = platform::divideRoundHalfEven(record.y1 + record.y2, 2);
    if (program.profile().driverScaleX() == 2) return {record.x1 + record.x2, y};
    return {platform::divideRoundHalfEven(record.x1 + record.x2, 2), y};
  }

  // --- input at PC times, in milliseconds ---------------------------------------------
  void press(std::int64_t ms, toolkit::PointerPosition at, std::uint16_t buttons,
             int holdMs = 100) {
    machine.mouseAt(ms, at.x, at.y, buttons);
    // The release leaves the pointer where the game may have put it.
    machine.frontEnd.at((ms + holdMs) * 1000,
                        [](platform::Pc& pc) { pc.mouse().hostSetButtons(0); });
  }
  void click(std::int64_t ms, int row, int column, std::uint16_t buttons = platform::kLeftButton) {
    press(ms, centreOf(row, column), buttons);
  }
  void clickOn(std::int64_t ms, const toolkit::ButtonRecord& record,
               std::uint16_t buttons = platform::kLeftButton) {
    press(ms, centreOf(record), buttons);
  }
  void key(std::int64_t ms, platform::KeyStroke stroke) { machine.keyAt(ms, stroke); }
  void letter(std::int64_t ms, char character) { machine.charAt(ms, character); }
  void extended(std::int64_t ms, std::uint8_t scanCode) { machine.keyAt(ms, {0, scanCode}); }

  // Plays until the game is over (-1) or the program ends (its status; 3 when the input
  // ran out).
  int play() {
    return testing_support::runUntilEnd([this] { playOne(program, start); });
  }
  std::optional<platform::ProgramEnd> playToEnd() {
    return testing_support::endingOf([this] { playOne(program, start); });
  }

  game::SquareState stateAt(game::Square square) const { return program.board.stateAt(square); }
  int pixel(int x, int y) const { return machine.pc.display().pixel(x, y); }

  std::filesystem::path directory;
  testing_support::TestMachine machine;
  Record program;
  game::GameStart start = game::GameStart::LoadedBoard;  // how play() starts the game
};

using GameRig = BasicGameRig<GameRecord, playOneGame>;

// A second screen in the same mode and palette, where a square is drawn by the picture
// operations alone, to hold the game's screen against.
struct SquarePicture {
  SquarePicture(const GameRig& rig, int squareRow, int squareColumn)
      : adapter(*rig.program.state.adapter),
        grid(rig.layout().grid),
        row(squareRow),
        column(squareColumn),
        screen{pc, adapter, false} {
    pc.setMode(rig.program.profile().graphicsMode);
    for (int attribute = 0; attribute < 16; ++attribute) {
      pc.display().setAttributeColor(attribute, rig.machine.pc.display().attributeColor(attribute));
    }
  }
  using Layer = void (*)(const toolkit::Screen&, const art::SquareGrid&, art::Square);
  SquarePicture& then(Layer layer) {
    layer(screen, grid, {row, column});
    return *this;
  }
  // The square box in one colour, as the field background shows through it.
  SquarePicture& fill(int attribute) {
    const toolkit::ButtonRecord box = art::squareBox(adapter, grid, {row, column});
    pc.display().fillBox(box.x1, box.y1, box.x2, box.y2, attribute);
    return *this;
  }
  SquarePicture& digit(int count) {
    art::drawCountDigit(screen, grid, {row, column}, count);
    return *this;
  }
  // Every pixel of the square's box is the same on both screens.
  ::testing::AssertionResult matches(const GameRig& rig) const {
    const toolkit::ButtonRecord box = art::squareBox(adapter, grid, {row, column});
    for (int y = box.y1; y <= box.y2; ++y) {
      for (int x = box.x1; x <= box.x2; ++x) {
        const int want = pc.display().pixel(x, y);
        const int got = rig.pixel(x, y);
        if (want != got) {
          return ::testing::AssertionFailure()
                 << "square (" << row << ", " << column << ") pixel (" << x << ", " << y << ") is "
                 << got << ", the picture has " << want;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  platform::Adapter adapter;
  art::SquareGrid grid;
  int row;
  int column;
  platform::Pc pc;
  toolkit::Screen screen;
};

// True when the text cells from `cell` on show `text` as the game prints it: each letter in
// the drawing colour on attribute 0.
inline ::testing::AssertionResult showsText(const GameRig& rig, game::TextCell cell,
                                            std::string_view text) {
  const platform::DisplayAdapter& shown = rig.machine.pc.display();
  platform::Pc reference;
  reference.setMode(shown.mode());
  reference.display().setTextColor(shown.textColor());
  reference.display().locate(cell.row, cell.column);
  reference.display().print(text);
  const platform::ModeInfo& info = shown.info();
  const int left = (cell.column - 1) * info.cellWidth;
  const int top = (cell.row - 1) * info.cellHeight;
  const int width = static_cast<int>(text.size()) * info.cellWidth;
  for (int y = top; y < top + info.cellHeight; ++y) {
    for (int x = left; x < left + width; ++x) {
      if (reference.display().pixel(x, y) != shown.pixel(x, y)) {
        return ::testing::AssertionFailure() << "the text at row " << cell.row << ", column "
                                             << cell.column << " is not \"" << text << "\"";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace game_test

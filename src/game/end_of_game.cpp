// The end of a game: the truth of the field, the message panel and the wait for a key.
#include "game/end_of_game.h"

#include <array>
#include <string_view>

#include "art/square_art.h"
#include "flow/program.h"
#include "toolkit/button_drawing.h"
#include "toolkit/pointer.h"

namespace game {
namespace {

// The win repaints the field background, as offsets from the field's corners: the box runs
// from (X0 - margin, Y0 - margin) to (X0 + pitch x columns + end, Y0 + pitch x rows + end).
struct WinBackground {
  int margin;
  int end;
  int color;
};

// CGA's message stands in a box of its own inside the panel: an outline, then a fill. The
// bottom edges lie `aboveOrigin` pixels above the field's top (Y0).
struct MessageBoxPart {
  int x1, y1, x2, aboveOrigin;
  int color;
};
struct MessageBox {
  bool present;
  MessageBoxPart outline;
  MessageBoxPart fill;
};

struct EndOfGameStyle {
  std::string_view lossLine1;
  std::string_view lossLine2;
  std::string_view winLine1;
  std::string_view winLine2;
  WinBackground winBackground;
  MessageBox messageBox;
};

// VGA and EGA show the same messages on the same background.
constexpr EndOfGameStyle kSixteenColorStyle{"You are DEAD! - We will notify your next of kin",
                                            "- press any key to continue -",
                                            "CONGRATULATIONS YOU WON!",
                                            "- press any key to continue -",
                                            {2, -1, 14},
                                            {false, {}, {}}};

// One row per profile: VGA, EGA, CGA.
constexpr std::array<EndOfGameStyle, 3> kStyles{{
    kSixteenColorStyle,
    kSixteenColorStyle,
    {"You DIED! - Press any key",
     "",
     "You WON! - Press any key",
     "",
     {1, 0, 2},
     {true, {13, 11, 307, 11, 0}, {14, 12, 306, 12, 3}}},
}};

const EndOfGameStyle& styleOf(const flow::Program& program) {
  return kStyles[static_cast<std::size_t>(program.gameLayout.adapter)];
}

constexpr int kBeepHz = 800;
constexpr int kBeepMs = 250;

// A bomb mark shows its bomb again, with the cross when the square holds no mine.
void showBombMark(flow::Program& program, int row, int column) {
  const art::SquareGrid& grid = program.gameLayout.grid;
  art::drawMine(program.screen, grid, column, row);
  if (!program.board.hasMine(row, column)) {
    art::drawFalseMarkCross(program.screen, grid, column, row);
  }
}

// The loss leaves covered squares as they are, except that mines show, question marks on
// mines give way to the bomb, and gold not found shows as a buried bar.
void showLossSquare(flow::Program& program, int row, int column) {
  toolkit::Screen& screen = program.screen;
  const art::SquareGrid& grid = program.gameLayout.grid;
  const Board& board = program.board;
  const SquareState state = board.stateAt(row, column);
  if (state == SquareState::BombMark) {
    showBombMark(program, row, column);
  } else if (state != SquareState::Uncovered && board.hasMine(row, column)) {
    art::drawCoveredSquare(screen, grid, column, row);
    art::drawMine(screen, grid, column, row);
  }
  if (board.hasGold(row, column) && state != SquareState::Uncovered) {
    art::drawBuriedGold(screen, grid, column, row);
  }
}

// The win has wiped the field: every covered square is drawn afresh, without its question
// mark, with the mine it hides; uncovered squares stay plain background.
void showWinSquare(flow::Program& program, int row, int column) {
  toolkit::Screen& screen = program.screen;
  const art::SquareGrid& grid = program.gameLayout.grid;
  switch (program.board.stateAt(row, column)) {
    case SquareState::Covered:
    case SquareState::QuestionMark:
      art::drawCoveredSquare(screen, grid, column, row);
      if (program.board.hasMine(row, column)) art::drawMine(screen, grid, column, row);
      break;
    case SquareState::BombMark:
      showBombMark(program, row, column);
      break;
    case SquareState::Uncovered:
      break;
  }
}

void drawMessagePanel(flow::Program& program) {
  toolkit::drawButton(program.screen, program.gameLayout.messagePanel);
  toolkit::drawValueWindow(program.screen, program.gameLayout.messagePanel);
}

// The captions of the message; VGA and EGA clear the window once more before them.
void drawMessage(flow::Program& program, std::string_view line1, std::string_view line2,
                 bool clearWindowFirst) {
  toolkit::Screen& screen = program.screen;
  const toolkit::ButtonRecord& panel = program.gameLayout.messagePanel;
  const MessageBox& box = styleOf(program).messageBox;
  if (box.present) {
    const int y0 = program.gameLayout.grid.y0;
    const MessageBoxPart& outline = box.outline;
    const MessageBoxPart& fill = box.fill;
    screen.display().box(outline.x1, outline.y1, outline.x2, y0 - outline.aboveOrigin,
                         outline.color);
    screen.display().fillBox(fill.x1, fill.y1, fill.x2, y0 - fill.aboveOrigin, fill.color);
  } else if (clearWindowFirst) {
    toolkit::drawValueWindow(screen, panel);
  }
  toolkit::drawButtonCaptions(screen, panel, line1, line2);
}

}  // namespace

void showLoss(flow::Program& program, int row, int column) {
  const EndOfGameStyle& style = styleOf(program);
  const GameLayout& layout = program.gameLayout;
  program.pc.beep(kBeepHz, kBeepMs);
  for (int c = 0; c < layout.columns; ++c) {
    for (int r = 0; r < layout.rows; ++r) showLossSquare(program, r, c);
  }
  drawMessagePanel(program);
  program.pc.disableClock();
  drawMessage(program, style.lossLine1, style.lossLine2, true);
  art::drawExplodedMine(program.screen, layout.grid, column, row);
  toolkit::waitInput(program.screen);
}

void showWin(flow::Program& program) {
  const EndOfGameStyle& style = styleOf(program);
  const GameLayout& layout = program.gameLayout;
  const art::SquareGrid& grid = layout.grid;
  program.pc.beep(kBeepHz, kBeepMs);
  const WinBackground& background = style.winBackground;
  program.screen.display().fillBox(grid.x0 - background.margin, grid.y0 - background.margin,
                                   grid.left(layout.columns) + background.end,
                                   grid.top(layout.rows) + background.end, background.color);
  for (int c = 0; c < layout.columns; ++c) {
    for (int r = 0; r < layout.rows; ++r) showWinSquare(program, r, c);
  }
  program.pc.disableClock();
  drawMessagePanel(program);
  drawMessage(program, style.winLine1, style.winLine2, false);
  toolkit::waitInput(program.screen);
}

}  // namespace game

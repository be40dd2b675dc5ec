// The end of a game: the truth of the field, the message panel and the wait for a key.
#include "game/end_of_game.h"

#include <array>
#include <string_view>

#include "art/square_art.h"
#include "toolkit/attributes.h"
#include "toolkit/button_drawing.h"
#include "toolkit/pointer.h"

namespace game {
namespace {

using namespace toolkit::attribute;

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
                                            {2, -1, Yellow},
                                            {false, {}, {}}};

// One row per profile: VGA, EGA, CGA.
constexpr std::array<EndOfGameStyle, 3> kStyles{{
    kSixteenColorStyle,
    kSixteenColorStyle,
    {"You DIED! - Press any key",
     "",
     "You WON! - Press any key",
     "",
     {1, 0, CgaColor2},
     {true, {13, 11, 307, 11, Background}, {14, 12, 306, 12, CgaColor3}}},
}};

const EndOfGameStyle& styleOf(const GameLayout& layout) {
  return kStyles[static_cast<std::size_t>(layout.adapter)];
}

constexpr int kBeepHz = 800;
constexpr int kBeepMs = 250;

// A bomb mark shows its bomb again, with the cross when the square holds no mine.
void showBombMark(const toolkit::Screen& screen, const art::SquareGrid& grid, const Board& board,
                  Square square) {
  art::drawMine(screen, grid, square);
  if (!board.hasMine(square)) art::drawFalseMarkCross(screen, grid, square);
}

// The loss leaves covered squares as they are, except that mines show, question marks on
// mines give way to the bomb, and gold not found shows as a buried bar.
void showLossSquare(const toolkit::Screen& screen, const art::SquareGrid& grid, const Board& board,
                    Square square) {
  const SquareState state = board.stateAt(square);
  if (state == SquareState::BombMark) {
    showBombMark(screen, grid, board, square);
  } else if (state != SquareState::Uncovered && board.hasMine(square)) {
    art::drawCoveredSquare(screen, grid, square);
    art::drawMine(screen, grid, square);
  }
  if (board.hasGold(square) && state != SquareState::Uncovered) {
    art::drawBuriedGold(screen, grid, square);
  }
}

// The win has wiped the field: every covered square is drawn afresh, without its question
// mark, with the mine it hides; uncovered squares stay plain background.
void showWinSquare(const toolkit::Screen& screen, const art::SquareGrid& grid, const Board& board,
                   Square square) {
  switch (board.stateAt(square)) {
    case SquareState::Covered:
    case SquareState::QuestionMark:
      art::drawCoveredSquare(screen, grid, square);
      if (board.hasMine(square)) art::drawMine(screen, grid, square);
      break;
    case SquareState::BombMark:
      showBombMark(screen, grid, board, square);
      break;
    case SquareState::Uncovered:
      break;
  }
}

void drawMessagePanel(const toolkit::Screen& screen, const GameLayout& layout) {
  toolkit::drawButton(screen, layout.messagePanel);
  toolkit::drawValueWindow(screen, layout.messagePanel);
}

// The captions of the message; VGA and EGA clear the window once more before them.
void drawMessage(const toolkit::Screen& screen, const GameLayout& layout, std::string_view line1,
                 std::string_view line2, bool clearWindowFirst) {
  const toolkit::ButtonRecord& panel = layout.messagePanel;
  const MessageBox& box = styleOf(layout).messageBox;
  if (box.present) {
    const int y0 = layout.grid.y0;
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

// Every square of the field, column by column.
template <typename Draw>
void forEachSquare(const GameLayout& layout, Draw draw) {
  for (int column = 0; column < layout.columns; ++column) {
    for (int row = 0; row < layout.rows; ++row) draw(Square{row, column});
  }
}

}  // namespace

void showLoss(const toolkit::Screen& screen, const GameLayout& layout, const Board& board,
              Square exploded, const std::function<void()>& tellEnd) {
  const EndOfGameStyle& style = styleOf(layout);
  screen.pc.beep(kBeepHz, kBeepMs);
  forEachSquare(layout, [&](Square square) { showLossSquare(screen, layout.grid, board, square); });
  drawMessagePanel(screen, layout);
  screen.pc.disableClock();
  drawMessage(screen, layout, style.lossLine1, style.lossLine2, true);
  art::drawExplodedMine(screen, layout.grid, exploded);
  if (tellEnd) tellEnd();
  toolkit::waitInput(screen);
}

void showWin(const toolkit::Screen& screen, const GameLayout& layout, const Board& board,
             const std::function<void()>& tellEnd) {
  const EndOfGameStyle& style = styleOf(layout);
  const art::SquareGrid& grid = layout.grid;
  screen.pc.beep(kBeepHz, kBeepMs);
  const WinBackground& background = style.winBackground;
  screen.display().fillBox(grid.x0 - background.margin, grid.y0 - background.margin,
                           grid.left(layout.columns) + background.end,
                           grid.top(layout.rows) + background.end, background.color);
  forEachSquare(layout, [&](Square square) { showWinSquare(screen, grid, board, square); });
  screen.pc.disableClock();
  drawMessagePanel(screen, layout);
  drawMessage(screen, layout, style.winLine1, style.winLine2, false);
  if (tellEnd) tellEnd();
  toolkit::waitInput(screen);
}

}  // namespace game

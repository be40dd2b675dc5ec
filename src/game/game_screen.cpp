// The game screen: drawing it whole, the counters, the clock and the keyboard cursor.
#include "game/game_screen.h"

#include <array>
#include <cmath>
#include <string_view>

#include "art/count_digits.h"
#include "art/square_art.h"
#include "platform/number_format.h"
#include "platform/system_clock.h"
#include "toolkit/attributes.h"
#include "toolkit/button_drawing.h"
#include "toolkit/pointer.h"

namespace game {
namespace {

using namespace toolkit::attribute;

// Draws the game screen from the layout, the board and the options, then updates parts of it in
// place. Tables with one row per adapter supply the counter texts and the cursor outlines, while
// positions come from the layout. The full drawing goes from back to front: panels and field
// before the squares, counter windows before their values, because later drawing covers earlier
// drawing. After that a clock tick reprints the time, a single square can be repainted, and the
// cursor is drawn or erased around one square.
struct Label {
  TextCell cell;
  std::string_view text;
};

// What stands beside the counter values: VGA and EGA name each value after it on the same
// row; CGA has no room, so its labels stand on the row above.
struct CounterTexts {
  std::string_view foundSuffix;
  std::string_view leftSuffix;
  std::string_view minesSuffix;
  std::string_view timeAtStart;
  std::array<Label, 4> labels;
  // Only this many entries of labels are printed; the others are empty filler of the fixed-size
  // array, so the count must match the entries filled in.
  int labelCount;
};

// Rows are found by the adapter's numeric value, in the order VGA, EGA, CGA, so they must keep
// that order.
constexpr std::array<CounterTexts, 3> kCounterTexts{{
    {" Found ", " Left ", " Mines ", "  0:00 ", {}, 0},
    {" Found ", " Left ", " Mines ", "  0:00 ", {}, 0},
    {"",
     "",
     "",
     "  0:00",
     {{{{2, 3}, "Found"}, {{2, 10}, "Left"}, {{2, 28}, "Mines"}, {{2, 36}, "Time"}}},
     4},
}};

// The keyboard cursor: outlines around the square's cell, offsets from its top-left pixel.
struct CursorOutline {
  // All four are offsets from the same top-left pixel, not a width and height. With a square's
  // left edge at x = 100, the outer VGA outline (-2 to 18) runs from x = 98 to x = 118.
  int left, top, right, bottom;
};
struct CursorStyle {
  std::array<CursorOutline, 2> outlines;
  int outlineCount;
  int shownColor;
  // Erasing draws the same outlines again in this colour, so it has to match the field around the
  // squares or a ghost of the cursor remains.
  int erasedColor;
};

constexpr std::array<CursorStyle, 3> kCursorStyles{{
    {{{{-2, -2, 18, 18}, {-1, -1, 17, 17}}}, 2, Background, Black},
    {{{{-2, -2, 18, 13}, {-1, -1, 17, 12}}}, 2, Background, Black},
    {{{{-1, -1, 9, 9}, {}}}, 1, CgaColor2, Background},
}};

template <typename Row>
const Row& forAdapter(const std::array<Row, 3>& table, platform::Adapter adapter) {
  // The enum value is the index without a range check, so the adapters must be numbered 0 to 2 in
  // the order of the table rows.
  return table[static_cast<std::size_t>(adapter)];
}

void printAt(const toolkit::Screen& screen, TextCell cell, std::string_view text) {
  platform::DisplayAdapter& display = screen.display();
  display.locate(cell.row, cell.column);
  display.print(text);
}

// Pads to three characters, so 7 becomes "  7" and a shorter number fully overwrites a longer one
// printed in the same cell.
std::string counterValue(long value) {
  return platform::formatUsing("###", value);
}

void drawCounters(const toolkit::Screen& screen, const GameLayout& layout, int goldFound,
                  const BoardOptions& options) {
  const CounterTexts& texts = forAdapter(kCounterTexts, layout.adapter);
  for (std::size_t i = 0; i < static_cast<std::size_t>(texts.labelCount); ++i) {
    printAt(screen, texts.labels[i].cell, texts.labels[i].text);
  }
  printAt(screen, layout.foundValue, counterValue(goldFound) + std::string(texts.foundSuffix));
  // Left is derived, not stored: with 20 gold bars and 3 found it prints " 17".
  printAt(screen, layout.leftValue,
          counterValue(options.goldCount - goldFound) + std::string(texts.leftSuffix));
  printAt(screen, layout.minesValue,
          counterValue(options.mineCount) + std::string(texts.minesSuffix));
  // A fixed zero time is printed because no start time is passed in here; the next clockTick
  // overwrites its first six characters.
  printAt(screen, layout.timeValue, texts.timeAtStart);
}

}  // namespace

void drawSquare(const toolkit::Screen& screen, const art::SquareGrid& grid, const Board& board,
                Square square, CoveredFace face) {
  const SquareState state = board.stateAt(square);
  // Marks go on top of the covered face, so the face must come first. When a bomb mark turns into
  // a question mark, the face also wipes out the old picture; AlreadyShown is right only when no
  // mark was there. An uncovered square ignores the face argument.
  if (state != SquareState::Uncovered && face == CoveredFace::Draw) {
    art::drawCoveredSquare(screen, grid, square);
  }
  switch (state) {
    case SquareState::Uncovered:
      art::drawUncoveredSquare(screen, grid, square);
      if (board.hasGold(square)) art::drawGoldSquare(screen, grid, square);
      art::drawCountDigit(screen, grid, square, board.adjacentAt(square));
      break;
    case SquareState::BombMark:
      art::drawMine(screen, grid, square);
      break;
    case SquareState::QuestionMark:
      art::drawQueryMark(screen, grid, square);
      break;
    case SquareState::Covered:
      break;
  }
}

void drawGameScreen(const toolkit::Screen& screen, const GameLayout& layout, const Board& board,
                    const BoardOptions& options) {
  toolkit::drawButton(screen, screen.profile().screenFrame);
  toolkit::drawButton(screen, layout.buttonPanel);
  const std::array<std::pair<const toolkit::ButtonRecord*, std::string_view>, 4> buttons{{
      {&layout.save, "Save"},
      {&layout.exit, "Exit"},
      {&layout.boss, "Boss"},
      {&layout.help, "Help"},
  }};
  for (const auto& [record, caption] : buttons) {
    toolkit::drawButton(screen, *record);
    toolkit::drawButtonCaptions(screen, *record, caption);
  }
  toolkit::drawSunkenPanel(screen, layout.fieldFrame);
  toolkit::drawFocusFrame(screen, layout.fieldFrame, Black);
  const toolkit::ButtonRecord& field = layout.fieldBackground;
  // The fill wipes the whole field, so it has to come before the squares are drawn.
  screen.display().fillBox(field.x1, field.y1, field.x2, field.y2, layout.fieldBackgroundColor);
  for (int column = 0; column < layout.columns; ++column) {
    for (int row = 0; row < layout.rows; ++row)
      drawSquare(screen, layout.grid, board, {row, column});
  }
  for (const toolkit::ButtonRecord* counter :
       {&layout.foundCounter, &layout.leftCounter, &layout.minesCounter, &layout.timeCounter}) {
    toolkit::drawSunkenPanel(screen, *counter);
    toolkit::drawValueWindow(screen, *counter);
  }
  drawCounters(screen, layout, board.goldFound, options);
}

double elapsedPlayTime(double startTimeOfDay, double nowTimeOfDay) {
  double elapsed = nowTimeOfDay - startTimeOfDay;
  if (elapsed < 0) {
    // The time of day restarts at midnight, which makes the difference negative; adding one day's
    // length corrects it. Starting at 86390 and reading 5 gives -86385, which becomes about 15
    // seconds.
    elapsed += static_cast<double>(platform::SystemClock::kTicksPerDay) *
               platform::SystemClock::kTickSeconds;
  }
  return elapsed;
}

std::string clockText(double elapsedSeconds) {
  // Rounds down, so a second shows only once it has fully passed: 754.9 becomes 754, then 12
  // minutes and 34 seconds, printed as " 12:34".
  const long wholeSeconds = static_cast<long>(std::floor(elapsedSeconds));
  const long minutes = wholeSeconds / 60;
  const long seconds = wholeSeconds - 60 * minutes;
  // The two digits of the seconds are formatted separately so that the tens digit appears even
  // when it is 0: 5 seconds gives "05" rather than a padded " 5".
  return platform::formatUsing("###:", minutes) + platform::formatUsing("#", seconds / 10) +
         platform::formatUsing("#", seconds % 10);
}

void clockTick(const toolkit::Screen& screen, CurrentGame& game) {
  toolkit::hidePointer(screen);
  const double elapsed = elapsedPlayTime(game.gameStartTime, screen.pc.timeOfDay());
  // Rounded down just as clockText does, so the stored seconds agree with the time on the screen.
  game.shownSeconds = static_cast<int>(std::floor(elapsed));
  printAt(screen, game.layout.timeValue, clockText(elapsed));
  toolkit::showPointer(screen);
}

void drawKeyboardCursor(const toolkit::Screen& screen, const GameLayout& layout, Square square,
                        CursorLook look) {
  const CursorStyle& style = forAdapter(kCursorStyles, layout.adapter);
  const int color = look == CursorLook::Shown ? style.shownColor : style.erasedColor;
  const int x = layout.grid.left(square);
  const int y = layout.grid.top(square);
  for (std::size_t i = 0; i < static_cast<std::size_t>(style.outlineCount); ++i) {
    const CursorOutline& outline = style.outlines[i];
    screen.display().box(x + outline.left, y + outline.top, x + outline.right, y + outline.bottom,
                         color);
  }
}

}  // namespace game

// The game itself: starting play, then the mouse or the keyboard loop until the game is over.
#include "game/game_loop.h"

#include <string_view>

#include "flow/palette.h"
#include "flow/program.h"
#include "flow/start_up.h"
#include "game/board.h"
#include "game/end_of_game.h"
#include "game/game_screen.h"
#include "game/marking.h"
#include "game/reveal.h"
#include "game/saved_game_actions.h"
#include "platform/rounding.h"
#include "toolkit/button_drawing.h"
#include "toolkit/key_codes.h"
#include "toolkit/pointer.h"

namespace game {
namespace {

using toolkit::KeyCode;

constexpr int kMaxPointerX = 639;  // the driver's x range is 0..639 in every profile
constexpr int kKeyboardFocusColor = 0;
constexpr int kNormalOutlineColor = 1;

// Driver x units per pixel: 2 in CGA, where the driver reports x from 0 to 639.
int driverScaleX(const GameLayout& layout) {
  return layout.pointerPitchX / layout.grid.pitchX;
}

bool isOneOf(const KeyCode& key, std::initializer_list<std::string_view> codes) {
  for (std::string_view code : codes) {
    if (key == code) return true;
  }
  return false;
}

// One game in play: the current square and whether the game is over.
class Play {
 public:
  explicit Play(flow::Program& program)
      : program_(program), screen_(program.screen), layout_(program.gameLayout) {}

  void runMouseLoop();
  void runKeyboardLoop();

 private:
  int rows() const { return layout_.rows; }
  int columns() const { return layout_.columns; }
  void placePointerOn(int row, int column) {
    const PointerPosition centre = squareCentre(layout_, row, column);
    toolkit::placePointer(screen_, centre.x, centre.y);
  }

  void mouseTurn();
  void actAtPointer(const KeyCode& key);
  void mouseSquareCommand(const KeyCode& key);
  void mouseHelpMove(KeyCode key);
  void changeColor();

  void keyboardTurn();
  void keyboardSquareCommand(const KeyCode& key);

  void bossExit();

  flow::Program& program_;
  toolkit::Screen& screen_;
  const GameLayout& layout_;
  int currentRow_ = 0;
  int currentColumn_ = 0;
  bool gameOver_ = false;
};

// --- with a mouse ----------------------------------------------------------------------

void Play::runMouseLoop() {
  while (!gameOver_) mouseTurn();
}

void Play::mouseTurn() {
  const KeyCode key = toolkit::waitInput(screen_);
  if (isOneOf(key, {toolkit::LeftClickCode, toolkit::RightClickCode, toolkit::KeyEnter,
                    toolkit::KeySpace})) {
    actAtPointer(key);
  } else if (isOneOf(key, {toolkit::KeyRight, "6"})) {
    const toolkit::PointerReading at = toolkit::readPointer(screen_);
    if (at.x <= kMaxPointerX - layout_.pointerPitchX) {
      toolkit::placePointer(screen_, at.x + layout_.pointerPitchX, at.y);
    }
  } else if (isOneOf(key, {toolkit::KeyLeft, "4"})) {
    const toolkit::PointerReading at = toolkit::readPointer(screen_);
    if (at.x >= layout_.pointerPitchX) {
      toolkit::placePointer(screen_, at.x - layout_.pointerPitchX, at.y);
    }
  } else if (key == toolkit::KeyUp) {
    const toolkit::PointerReading at = toolkit::readPointer(screen_);
    if (at.y >= layout_.pointerPitchY) {
      toolkit::placePointer(screen_, at.x, at.y - layout_.pointerPitchY);
    }
  } else if (key == toolkit::KeyDown) {
    const toolkit::PointerReading at = toolkit::readPointer(screen_);
    if (at.y <= layout_.grid.y0 + layout_.pointerPitchY * rows() - layout_.pointerPitchY) {
      toolkit::placePointer(screen_, at.x, at.y + layout_.pointerPitchY);
    }
  } else if (key == toolkit::KeyHome) {
    placePointerOn(0, 0);
  } else if (key == toolkit::KeyPageUp) {
    const toolkit::PointerReading at = toolkit::readPointer(screen_);
    toolkit::placePointer(screen_, at.x, squareCentre(layout_, 0, 0).y);
  } else if (key == toolkit::KeyPageDown) {
    const toolkit::PointerReading at = toolkit::readPointer(screen_);
    toolkit::placePointer(screen_, at.x, squareCentre(layout_, rows() - 1, 0).y);
  } else if (key == toolkit::KeyEnd) {
    placePointerOn(rows() - 1, columns() - 1);
  } else if (isOneOf(key, {"s", "S"})) {
    toolkit::centerPointerOn(screen_, layout_.save);
    actAtPointer(key);
  } else if (isOneOf(key, {"e", "E"})) {
    toolkit::centerPointerOn(screen_, layout_.exit);
    actAtPointer(key);
  } else if (isOneOf(key, {"h", "H"})) {
    toolkit::centerPointerOn(screen_, layout_.help);
    actAtPointer(key);
  } else if (isOneOf(key, {toolkit::KeyEscape, "b", "B"})) {
    toolkit::centerPointerOn(screen_, layout_.boss);
    actAtPointer(key);
  }
}

void Play::actAtPointer(const KeyCode& key) {
  const toolkit::PointerReading at = toolkit::readPointer(screen_);
  const FieldSquare square = squareAtPointer(layout_, at.x, at.y);
  if (square.onField) {
    currentRow_ = square.row;
    currentColumn_ = square.column;
    mouseSquareCommand(key);
  } else if (toolkit::hitTest(screen_, layout_.foundCounter) ||
             toolkit::hitTest(screen_, layout_.leftCounter) ||
             toolkit::hitTest(screen_, layout_.minesCounter) ||
             toolkit::hitTest(screen_, layout_.timeCounter)) {
    changeColor();
  } else if (toolkit::hitTest(screen_, layout_.save)) {
    toolkit::hidePointer(screen_);
    toolkit::pressButton(screen_, layout_.save);
    saveGame(program_);
    toolkit::showPointer(screen_);
  } else if (toolkit::hitTest(screen_, layout_.exit)) {
    toolkit::hidePointer(screen_);
    toolkit::pressButton(screen_, layout_.exit);
    toolkit::showPointer(screen_);
    gameOver_ = true;
  } else if (toolkit::hitTest(screen_, layout_.boss)) {
    toolkit::hidePointer(screen_);
    toolkit::pressButton(screen_, layout_.boss);
    bossExit();
  } else if (toolkit::hitTest(screen_, layout_.help)) {
    toolkit::hidePointer(screen_);
    toolkit::pressButton(screen_, layout_.help);
    toolkit::showPointer(screen_);
    mouseHelpMove(key);
  }
}

void Play::mouseSquareCommand(const KeyCode& key) {
  const int row = currentRow_;
  const int column = currentColumn_;
  if (key == toolkit::RightClickCode) {
    cycleMark(program_, row, column);
    return;
  }
  if (program_.board.stateAt(row, column) != SquareState::Covered) return;
  toolkit::hidePointer(screen_);
  if (program_.board.hasMine(row, column)) {
    showLoss(program_, row, column);
    gameOver_ = true;  // the pointer stays hidden
    return;
  }
  revealFrom(program_, row, column);
  toolkit::showPointer(screen_);
  if (program_.board.goldFound == program_.state.options.goldCount) {
    toolkit::hidePointer(screen_);
    showWin(program_);
    toolkit::showPointer(screen_);
    gameOver_ = true;
  }
}

void Play::mouseHelpMove(KeyCode key) {
  if (const auto safe = findSafeSquare(program_.board, rows(), columns())) {
    currentRow_ = safe->row;
    currentColumn_ = safe->column;
    placePointerOn(currentRow_, currentColumn_);
    // The found square is to be uncovered, not marked.
    if (key == toolkit::RightClickCode) key = KeyCode(toolkit::LeftClickCode);
  }
  mouseSquareCommand(key);
}

void Play::changeColor() {
  flow::BoardOptions& options = program_.state.options;
  options.backgroundColor = static_cast<std::int16_t>(nextBackgroundColor(options.backgroundColor));
  toolkit::hidePointer(screen_);
  flow::applyColors(screen_, 1, options.backgroundColor);
  toolkit::showPointer(screen_);
}

// --- without a mouse -------------------------------------------------------------------

void Play::runKeyboardLoop() {
  while (!gameOver_) keyboardTurn();
}

void Play::keyboardTurn() {
  drawKeyboardCursor(program_, currentRow_, currentColumn_, CursorLook::Shown);
  const KeyCode key = toolkit::waitInput(screen_);
  drawKeyboardCursor(program_, currentRow_, currentColumn_, CursorLook::Erased);
  if (isOneOf(key, {toolkit::KeyEnter, toolkit::KeySpace})) {
    keyboardSquareCommand(key);
  } else if (isOneOf(key, {toolkit::KeyRight, "6"})) {
    if (currentColumn_ < columns() - 1) ++currentColumn_;
  } else if (isOneOf(key, {toolkit::KeyLeft, "4"})) {
    if (currentColumn_ > 0) --currentColumn_;
  } else if (key == toolkit::KeyUp) {
    if (currentRow_ > 0) --currentRow_;
  } else if (key == toolkit::KeyDown) {
    if (currentRow_ < rows() - 1) ++currentRow_;
  } else if (key == toolkit::KeyHome) {
    currentRow_ = 0;
    currentColumn_ = 0;
  } else if (key == toolkit::KeyPageUp) {
    currentRow_ = 0;
  } else if (key == toolkit::KeyPageDown) {
    currentRow_ = rows() - 1;
  } else if (key == toolkit::KeyEnd) {
    currentRow_ = rows() - 1;
    currentColumn_ = columns() - 1;
  } else if (isOneOf(key, {"s", "S"})) {
    toolkit::drawFocusFrame(screen_, layout_.save, kKeyboardFocusColor);
    saveGame(program_);
  } else if (isOneOf(key, {toolkit::KeyEscape, "e", "E"})) {
    toolkit::drawFocusFrame(screen_, layout_.exit, kKeyboardFocusColor);
    gameOver_ = true;
  } else if (isOneOf(key, {"h", "H"})) {
    toolkit::drawFocusFrame(screen_, layout_.help, kKeyboardFocusColor);
    if (const auto safe = findSafeSquare(program_.board, rows(), columns())) {
      currentRow_ = safe->row;
      currentColumn_ = safe->column;
    }
    toolkit::drawFocusFrame(screen_, layout_.help, kNormalOutlineColor);
    keyboardSquareCommand(KeyCode(toolkit::KeyEnter));
  } else if (isOneOf(key, {"b", "B"})) {
    bossExit();
  }
}

void Play::keyboardSquareCommand(const KeyCode& key) {
  if (key == toolkit::KeySpace) {
    cycleMark(program_, currentRow_, currentColumn_);
    return;
  }
  switch (uncoverAction(program_, currentRow_, currentColumn_)) {
    case UncoverOutcome::Lost:
      showLoss(program_, currentRow_, currentColumn_);
      gameOver_ = true;
      break;
    case UncoverOutcome::Won:
      showWin(program_);
      gameOver_ = true;
      break;
    case UncoverOutcome::Nothing:
    case UncoverOutcome::Revealed:
      break;
  }
}

// --- both ------------------------------------------------------------------------------

// Blanks the screen at once by the switch to the 320 x 200 mode and leaves; nothing saved.
void Play::bossExit() {
  program_.pc.disableClock();
  program_.pc.setMode(platform::VideoMode::Cga04h);
  flow::endProgram(program_);
}

}  // namespace

PointerPosition squareCentre(const GameLayout& layout, int row, int column) {
  const int originX = layout.grid.x0 * driverScaleX(layout);
  const int twiceX = 2 * (originX + layout.pointerPitchX * column) + layout.pointerPitchX;
  const int twiceY = 2 * (layout.grid.y0 + layout.pointerPitchY * row) + layout.pointerPitchY;
  return {platform::divideRoundHalfEven(twiceX, 2), platform::divideRoundHalfEven(twiceY, 2)};
}

FieldSquare squareAtPointer(const GameLayout& layout, int x, int y) {
  const int originX = layout.grid.x0 * driverScaleX(layout);
  const int originY = layout.grid.y0;
  const bool onField = x >= originX && x <= originX + layout.pointerPitchX * layout.columns - 1 &&
                       y >= originY && y <= originY + layout.pointerPitchY * layout.rows - 1;
  if (!onField) return {false, 0, 0};
  return {true, (y - originY) / layout.pointerPitchY, (x - originX) / layout.pointerPitchX};
}

int nextBackgroundColor(int backgroundColor) {
  constexpr int kLargestShown = 999;  // the widest value the three-cell COLOR field holds
  constexpr int kColorCount = 64;     // only the low six bits show
  const int next = backgroundColor + 1;
  return next > kLargestShown ? next - kColorCount : next;
}

void runGame(flow::Program& program) {
  flow::BoardOptions& options = program.state.options;
  program.gameLayout = makeGameLayout(program.profile->adapter, options.rows, options.columns);
  if (program.state.newGame) {
    if (startNewGame(program.board, options, program.random)) return;
  } else if (boardOptionsProblem(options)) {
    return;  // never index the square tables outside their capacity
  }
  drawGameScreen(program);
  const bool withMouse = program.state.mousePresent;
  if (withMouse) toolkit::showPointer(program.screen);
  Play play(program);
  program.pc.enableClock();
  program.gameStartTime = program.pc.timeOfDay();
  const PointerPosition start = squareCentre(program.gameLayout, 0, 0);
  toolkit::placePointer(program.screen, start.x, start.y);
  if (withMouse) {
    play.runMouseLoop();
  } else {
    play.runKeyboardLoop();
  }
}

}  // namespace game

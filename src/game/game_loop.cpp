// The game itself: starting play, then the mouse or the keyboard loop until the game is over.
#include "game/game_loop.h"

#include "game/end_of_game.h"
#include "game/game_keys.h"
#include "game/marking.h"
#include "game/reveal.h"
#include "toolkit/button_drawing.h"
#include "toolkit/key_codes.h"
#include "toolkit/palette.h"
#include "toolkit/pointer.h"

namespace game {
namespace {

constexpr int kMaxPointerX = 639;  // the driver's x range is 0..639 in every profile
using toolkit::attribute::Background;
using toolkit::attribute::Black;

// One game in play: the current square and whether the game is over.
class Play {
 public:
  // Play keeps references to the parts of the game and to the layout, so both must outlive it, and
  // what it changes in the board and the options stays changed for the caller.
  Play(const Game& game, const GameLayout& layout, GameStart how)
      : screen_(game.screen),
        board_(game.board),
        options_(game.options),
        save_(game.save),
        layout_(layout),
        current_(game.current),
        fromSavedGame_(how == GameStart::LoadedBoard) {}

  // The flag is looked at between turns only, so the turn that ends the game still runs to its
  // end.
  void runMouseLoop() {
    while (!gameOver) mouseTurn();
  }
  void runKeyboardLoop() {
    while (!gameOver) keyboardTurn();
  }

 private:
  // In the mouse loop this is the square last acted on or found by Help; in the keyboard loop it
  // is where the cursor stands. It starts at the top-left square in both.
  Square current() const { return {currentRow, currentColumn}; }
  void makeCurrent(Square square) {
    currentRow = square.row;
    currentColumn = square.column;
  }
  void placePointerOn(Square square) {
    const toolkit::PointerPosition centre = squareCentre(layout_, square);
    toolkit::placePointer(screen_, centre.x, centre.y);
  }

  void mouseTurn();
  const toolkit::ButtonRecord* buttonNamedBy(MouseCommand command) const;
  void movePointer(MouseCommand command);
  void actAtPointer(const toolkit::KeyCode& key);
  void mouseHelpMove(toolkit::KeyCode key);
  void changeColor();

  void keyboardTurn();
  void keyboardHelpMove();

  // The square command on the current square: a mark, or the uncover command.
  enum class SquareCommand { Uncover, Mark };
  void squareCommand(SquareCommand command);
  void tellEnd(platform::GameResult::Outcome outcome) const;
  void bossExit();

  const toolkit::Screen& screen_;
  Board& board_;
  BoardOptions& options_;
  const std::function<void()>& save_;
  const GameLayout& layout_;
  // Held by reference because the seconds shown go on changing during play and are read only when
  // the game ends.
  const CurrentGame& current_;
  bool fromSavedGame_;
  // Set on the request for help, even when no safe square is found, and not cleared again during
  // this game.
  bool helped_ = false;  // a Help move was made
  int currentRow = 0;
  int currentColumn = 0;
  bool gameOver = false;
};

// --- with a mouse ----------------------------------------------------------------------

void Play::mouseTurn() {
  // Clicks arrive here as key codes like any other key, so one table lookup sorts them all.
  const toolkit::KeyCode key = toolkit::waitInput(screen_);
  const MouseCommand command = mouseCommand(key);
  if (command == MouseCommand::ActAtPointer) {
    actAtPointer(key);
  } else if (const toolkit::ButtonRecord* button = buttonNamedBy(command)) {
    // A button's letter puts the pointer on it, then acts there as a click would.
    toolkit::centerPointerOn(screen_, *button);
    // The letter goes along as the key. It is not the right-click code, so when Help is asked for
    // by its letter the move uncovers and does not mark.
    actAtPointer(key);
  } else {
    movePointer(command);
  }
}

// Null means that the command names no button, and the turn goes on to the pointer moves.
const toolkit::ButtonRecord* Play::buttonNamedBy(MouseCommand command) const {
  switch (command) {
    case MouseCommand::Save:
      return &layout_.save;
    case MouseCommand::Exit:
      return &layout_.exit;
    case MouseCommand::Help:
      return &layout_.help;
    case MouseCommand::Boss:
      return &layout_.boss;
    default:
      return nullptr;
  }
}

// The arrow keys step the pointer by a square; Home, End, Page Up and Page Down jump to the
// field's corners and its top and bottom rows.
void Play::movePointer(MouseCommand command) {
  const int pitchX = layout_.pointerPitchX;
  const int pitchY = layout_.pointerPitchY;
  const int lastRow = layout_.rows - 1;
  switch (command) {
    // These two jumps set both coordinates and need no reading; the commands below start from
    // where the pointer is now.
    case MouseCommand::FirstSquare:
      placePointerOn({0, 0});
      return;
    case MouseCommand::LastSquare:
      placePointerOn({lastRow, layout_.columns - 1});
      return;
    default:
      break;
  }
  const toolkit::PointerReading at = toolkit::readPointer(screen_);
  switch (command) {
    case MouseCommand::PointerRight:
      // The test leaves room for a whole step, so the pointer is not sent past the edge: with a
      // pitch of 19 the last x that may move is 620, which lands on 639. A shorter rest is not
      // used up.
      if (at.x <= kMaxPointerX - pitchX) toolkit::placePointer(screen_, at.x + pitchX, at.y);
      break;
    case MouseCommand::PointerLeft:
      if (at.x >= pitchX) toolkit::placePointer(screen_, at.x - pitchX, at.y);
      break;
    case MouseCommand::PointerUp:
      // Upwards only the top of the screen is the limit, so the pointer can leave the field and
      // reach the buttons and counters.
      if (at.y >= pitchY) toolkit::placePointer(screen_, at.x, at.y - pitchY);
      break;
    case MouseCommand::PointerDown:
      // Downwards the limit is the top of the bottom row. With 14 VGA rows that is 87 + 266 - 19 =
      // 334, so a pointer at the centre of the bottom row, y = 344, stays there.
      if (at.y <= layout_.grid.y0 + pitchY * layout_.rows - pitchY)
        toolkit::placePointer(screen_, at.x, at.y + pitchY);
      break;
    case MouseCommand::TopRow:
      // Page Up and Page Down change y alone and keep x as it was, even when it lies beside the
      // field.
      toolkit::placePointer(screen_, at.x, squareCentre(layout_, {0, 0}).y);
      break;
    case MouseCommand::BottomRow:
      toolkit::placePointer(screen_, at.x, squareCentre(layout_, {lastRow, 0}).y);
      break;
    default:
      break;
  }
}

// Decides by place: the field first, then the counters, then the buttons. A click anywhere else
// does nothing. On the field the key matters too, as a right click marks and every other key that
// gets here uncovers.
void Play::actAtPointer(const toolkit::KeyCode& key) {
  const toolkit::PointerReading at = toolkit::readPointer(screen_);
  if (const std::optional<Square> square = squareAtPointer(layout_, {at.x, at.y})) {
    makeCurrent(*square);
    squareCommand(key == toolkit::RightClickCode ? SquareCommand::Mark : SquareCommand::Uncover);
  } else if (toolkit::hitTest(screen_, layout_.foundCounter) ||
             toolkit::hitTest(screen_, layout_.leftCounter) ||
             toolkit::hitTest(screen_, layout_.minesCounter) ||
             toolkit::hitTest(screen_, layout_.timeCounter)) {
    changeColor();
  } else if (toolkit::hitTest(screen_, layout_.save)) {
    // The pointer is hidden while the button is drawn and the save runs, and shown again
    // afterwards; each hide needs its show on a path that goes on with the game.
    toolkit::hidePointer(screen_);
    toolkit::pressButton(screen_, layout_.save);
    save_();
    toolkit::showPointer(screen_);
  } else if (toolkit::hitTest(screen_, layout_.exit)) {
    toolkit::hidePointer(screen_);
    toolkit::pressButton(screen_, layout_.exit);
    toolkit::showPointer(screen_);
    gameOver = true;
  } else if (toolkit::hitTest(screen_, layout_.boss)) {
    toolkit::hidePointer(screen_);
    toolkit::pressButton(screen_, layout_.boss);
    // No show follows the hide on this path, because the boss key leaves the program.
    bossExit();
  } else if (toolkit::hitTest(screen_, layout_.help)) {
    toolkit::hidePointer(screen_);
    toolkit::pressButton(screen_, layout_.help);
    toolkit::showPointer(screen_);
    mouseHelpMove(key);
  }
}

// The key is taken by value since a right click is turned into a left one when a safe square is
// found. Without such a square the current square stays and the key keeps its meaning, so a right
// click on Help then marks that square.
void Play::mouseHelpMove(toolkit::KeyCode key) {
  helped_ = true;
  if (const std::optional<Square> safe = findSafeSquare(board_)) {
    makeCurrent(*safe);
    // The pointer follows the current square, so the player sees which square the help has chosen
    // and goes on from there.
    placePointerOn(*safe);
    // The found square is to be uncovered, not marked.
    if (key == toolkit::RightClickCode) key = toolkit::KeyCode(toolkit::LeftClickCode);
  }
  squareCommand(key == toolkit::RightClickCode ? SquareCommand::Mark : SquareCommand::Uncover);
}

void Play::changeColor() {
  // The new colour is written to the shared options, so it lasts beyond this game and the next
  // click on a counter steps on from it.
  options_.backgroundColor =
      static_cast<std::int16_t>(nextBackgroundColor(options_.backgroundColor));
  toolkit::hidePointer(screen_);
  toolkit::applyColors(screen_, Black, options_.backgroundColor);
  toolkit::showPointer(screen_);
}

// --- without a mouse -------------------------------------------------------------------

void Play::keyboardTurn() {
  // The cursor is on the screen only during the wait. It is erased before the command runs, while
  // current() still names the square it was drawn on; erasing after a move would clear the wrong
  // square and leave the old cursor behind.
  drawKeyboardCursor(screen_, layout_, current(), CursorLook::Shown);
  const toolkit::KeyCode key = toolkit::waitInput(screen_);
  drawKeyboardCursor(screen_, layout_, current(), CursorLook::Erased);
  const int lastRow = layout_.rows - 1;
  const int lastColumn = layout_.columns - 1;
  switch (keyboardCommand(key)) {
    case KeyboardCommand::Nothing:
      break;
    case KeyboardCommand::Uncover:
      squareCommand(SquareCommand::Uncover);
      break;
    case KeyboardCommand::Mark:
      squareCommand(SquareCommand::Mark);
      break;
    case KeyboardCommand::CursorRight:
      // The cursor stops at the field's edges and does not wrap round, which keeps the current
      // square on the board for the commands that use it.
      if (currentColumn < lastColumn) ++currentColumn;
      break;
    case KeyboardCommand::CursorLeft:
      if (currentColumn > 0) --currentColumn;
      break;
    case KeyboardCommand::CursorUp:
      if (currentRow > 0) --currentRow;
      break;
    case KeyboardCommand::CursorDown:
      if (currentRow < lastRow) ++currentRow;
      break;
    case KeyboardCommand::FirstSquare:
      makeCurrent({0, 0});
      break;
    case KeyboardCommand::TopRow:
      currentRow = 0;
      break;
    case KeyboardCommand::BottomRow:
      currentRow = lastRow;
      break;
    case KeyboardCommand::LastSquare:
      makeCurrent({lastRow, lastColumn});
      break;
    case KeyboardCommand::Save:
      toolkit::drawFocusFrame(screen_, layout_.save, Background);
      save_();
      break;
    case KeyboardCommand::Exit:
      toolkit::drawFocusFrame(screen_, layout_.exit, Background);
      gameOver = true;
      break;
    case KeyboardCommand::Help:
      keyboardHelpMove();
      break;
    case KeyboardCommand::Boss:
      bossExit();
  }
}

void Play::keyboardHelpMove() {
  helped_ = true;
  toolkit::drawFocusFrame(screen_, layout_.help, Background);
  // When no safe square is found the cursor's own square is uncovered instead, whatever it holds,
  // so this move can lose the game.
  if (const std::optional<Square> safe = findSafeSquare(board_)) makeCurrent(*safe);
  toolkit::drawFocusFrame(screen_, layout_.help, Black);
  squareCommand(SquareCommand::Uncover);
}

// --- both ------------------------------------------------------------------------------

// Without a mouse the pointer calls do nothing, so both modes share this.
void Play::squareCommand(SquareCommand command) {
  // Marking returns at once: no outcome is looked at, so a mark does not end the game here.
  if (command == SquareCommand::Mark) {
    cycleMark(screen_, layout_.grid, board_, current());
    return;
  }
  switch (uncoverAction(screen_, layout_, board_, options_.goldCount, current())) {
    case UncoverOutcome::Lost:
      // showLoss and showWin expect a hidden pointer, and they return only after the player's key
      // or button.
      toolkit::hidePointer(screen_);
      // The result is told from inside the end screen through this callback, not after it, so it
      // is out before the wait for a key.
      showLoss(screen_, layout_, board_, current(),
               [this] { tellEnd(platform::GameResult::Outcome::Lost); });
      gameOver = true;  // the pointer stays hidden
      break;
    case UncoverOutcome::Won:
      toolkit::hidePointer(screen_);
      showWin(screen_, layout_, board_, [this] { tellEnd(platform::GameResult::Outcome::Won); });
      toolkit::showPointer(screen_);
      gameOver = true;
      break;
    case UncoverOutcome::Nothing:
    case UncoverOutcome::Revealed:
      break;
  }
}

// The front end hears how the game ended, for the player's records.
void Play::tellEnd(platform::GameResult::Outcome outcome) const {
  platform::GameResult result;
  result.outcome = outcome;
  // By now the end screen has stopped the clock, so this is the time the player sees on the
  // counter.
  result.seconds = current_.shownSeconds;
  // The order is rows, columns, mines, gold bars; all are 16-bit numbers, so a swap would go
  // unnoticed by the compiler.
  result.board = {options_.rows, options_.columns, options_.mineCount, options_.goldCount};
  result.fromSavedGame = fromSavedGame_;
  result.helped = helped_;
  screen_.pc.reportGameResult(result);
}

// Blanks the screen at once by the switch to the 320 x 200 mode and leaves; nothing saved.
void Play::bossExit() {
  // The clock is stopped before the mode changes, so that its ticks do not run on in the new mode.
  screen_.pc.disableClock();
  screen_.pc.setMode(platform::VideoMode::Cga04h);
  screen_.pc.endProgram(platform::exit_status::Ended, platform::EndCause::Boss);
}

}  // namespace

// Counts up by one until the field is full, then steps back by a whole round of colours: after 999
// comes 1000 - 64 = 936. Both 1000 and 936 leave 40 in the low six bits, so the colours shown go
// on in order without a jump.
int nextBackgroundColor(int backgroundColor) {
  constexpr int kLargestShown = 999;  // the widest value the three-cell COLOR field holds
  constexpr int kColorCount = 64;     // only the low six bits show
  const int next = backgroundColor + 1;
  return next > kLargestShown ? next - kColorCount : next;
}

// Makes the layout, gets a valid board, draws the screen and only then starts the clock and the
// loop. It returns when the game is over, or at once and without a message when the options are
// refused.
void runGame(const Game& game, GameStart how) {
  const BoardOptions& options = game.options;
  GameLayout& layout = game.current.layout;
  // Written into the shared current game, not a local, so whatever else uses the current game sees
  // the same geometry; Play holds a reference to it.
  layout = makeGameLayout(game.screen.adapter, options.rows, options.columns);
  if (how == GameStart::NewBoard) {
    // A returned value is the problem, so true means refusal. A new board has its options checked
    // inside startNewGame; a loaded one is not filled again and needs the check by itself.
    if (startNewGame(game.board, options, game.random)) return;
  } else if (boardOptionsProblem(options)) {
    return;  // never index the square tables outside their capacity
  }
  drawGameScreen(game.screen, layout, game.board, options);
  if (game.screen.mousePresent) toolkit::showPointer(game.screen);
  Play play(game, layout, how);
  game.screen.pc.enableClock();
  // The start time and the zero count are set afresh for every game, so a loaded board also starts
  // counting from 0 here.
  game.current.gameStartTime = game.screen.pc.timeOfDay();
  game.current.shownSeconds = 0;
  // The pointer starts on the square that Play takes as current at first, and this corner holds no
  // mine on a newly filled board.
  const toolkit::PointerPosition start = squareCentre(layout, {0, 0});
  toolkit::placePointer(game.screen, start.x, start.y);
  if (game.screen.mousePresent) {
    play.runMouseLoop();
  } else {
    play.runKeyboardLoop();
  }
}

}  // namespace game

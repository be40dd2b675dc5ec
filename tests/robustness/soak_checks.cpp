// What the soak checks at every wait for input and at every file written or read.
#include "soak_checks.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "flow/opening_screen.h"
#include "help/help_layout.h"
#include "persistence/setup_file.h"

namespace robustness {
namespace {

// Once this many failures are in the list, later ones are dropped, so a full list means at least
// 20.
constexpr std::size_t kFailuresKept = 20;

// The pixels of a box that lies inside the screen, row after row.
std::vector<std::uint8_t> regionOf(const platform::DisplayAdapter& display,
                                   const toolkit::ButtonRecord& box) {
  std::vector<std::uint8_t> pixels;
  const auto& frame = display.framebuffer();
  // Both corners belong to the box, hence the + 1 on the right: columns 10 to 12 give three pixels
  // a row. The frame is one run of pixels, width() to a row.
  for (int y = box.y1; y <= box.y2; ++y) {
    const auto row = frame.begin() + static_cast<std::ptrdiff_t>(y) * display.width();
    pixels.insert(pixels.end(), row + box.x1, row + box.x2 + 1);
  }
  return pixels;
}

// Compares in place with what regionOf copied earlier. The sizes are compared first, so an empty
// list never matches a real box and std::equal never runs past the end of the list.
bool regionIs(const platform::DisplayAdapter& display, const toolkit::ButtonRecord& box,
              const std::vector<std::uint8_t>& pixels) {
  const auto& frame = display.framebuffer();
  const auto width = static_cast<std::size_t>(box.x2 - box.x1) + 1;
  if (pixels.size() != width * static_cast<std::size_t>(box.y2 - box.y1 + 1)) return false;
  auto expected = pixels.begin();
  for (int y = box.y1; y <= box.y2; ++y, expected += static_cast<std::ptrdiff_t>(width)) {
    const auto row = frame.begin() + static_cast<std::ptrdiff_t>(y) * display.width() + box.x1;
    if (!std::equal(row, row + static_cast<std::ptrdiff_t>(width), expected)) return false;
  }
  return true;
}

// The help pages fill the screen with their backdrop: its corners and edges show it.
bool showsHelpBackdrop(const platform::DisplayAdapter& display, platform::Adapter adapter) {
  // The mask cuts the colour down to what the display can hold: with 4 colours, 9 & 3 gives 1. It
  // works as long as the number of colours is a power of two.
  const int color = help::helpLayout(adapter).backdropColor & (display.info().colors - 1);
  const int right = display.width() - 1;
  const int bottom = display.height() - 1;
  // One pixel of another colour is enough to rule the help pages out.
  for (auto [x, y] : {std::pair{0, 0}, {5, 5}, {100, 3}, {right, bottom}, {3, bottom - 100}}) {
    if (display.pixel(x, y) != color) return false;
  }
  return true;
}

bool sameTable(const game::Board::Table& a, const game::Board::Table& b) {
  return a == b;
}

// The four tables agree on the squares of a rows x columns board.
bool sameSquares(const game::Board& a, const game::Board& b, int rows, int columns) {
  // Unlike sameTable, this leaves out entries beyond the board's rows and columns, so whatever
  // lies there cannot make two games differ.
  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      const std::size_t at = game::Board::index({row, column});
      if (a.mine[at] != b.mine[at] || a.gold[at] != b.gold[at] || a.state[at] != b.state[at] ||
          a.adjacentMines[at] != b.adjacentMines[at]) {
        return false;
      }
    }
  }
  return a.goldFound == b.goldFound;
}

// Counts afresh from the mines alone, as a check on the board's stored counts. The range is cut at
// the edges: for the corner square 0, 0 it covers four squares, of which the square itself is
// skipped.
int neighbourMines(const game::Board& board, int row, int column, int rows, int columns) {
  int count = 0;
  for (int r = std::max(0, row - 1); r <= std::min(rows - 1, row + 1); ++r) {
    for (int c = std::max(0, column - 1); c <= std::min(columns - 1, column + 1); ++c) {
      if ((r != row || c != column) && board.hasMine({r, c})) ++count;
    }
  }
  return count;
}

}  // namespace

// Adds the figures of another run or group of runs. A counter left out here would be lost from the
// sum.
SoakFigures& SoakFigures::operator+=(const SoakFigures& o) {
  inputs += o.inputs;
  runs += o.runs;
  waits += o.waits;
  games += o.games;
  won += o.won;
  lost += o.lost;
  saves += o.saves;
  setupSaves += o.setupSaves;
  loads += o.loads;
  helpVisits += o.helpVisits;
  exitScreens += o.exitScreens;
  filesChecked += o.filesChecked;
  // waitsOn is indexed by the value of ScreenKind, from Menu at 0 to Unknown at 5; a new screen
  // kind changes the 6 here and in describe.
  for (int i = 0; i < 6; ++i) waitsOn[i] += o.waitsOn[i];
  return *this;
}

std::string SoakFigures::describe() const {
  std::ostringstream text;
  text << inputs << " inputs, " << runs << " runs, " << waits << " waits, " << games << " games ("
       << won << " won, " << lost << " lost), " << saves << " saves, " << setupSaves
       << " set-up saves, " << loads << " loads, " << helpVisits << " help visits, " << exitScreens
       << " exit screens, " << filesChecked << " files checked; waits on";
  for (int i = 0; i < 6; ++i) {
    text << (i ? ", " : " ") << screenName(static_cast<ScreenKind>(i)) << " " << waitsOn[i];
  }
  return text.str();
}

// The listener hears of each read with its result, failed ones included, before the caller gets
// it.
platform::FileReadResult ObservedFileStore::read(std::string_view name) const {
  platform::FileReadResult result = FileStore::read(name);
  listener_.read(name, result);
  return result;
}

platform::FileWriteResult ObservedFileStore::replace(std::string_view name,
                                                     std::string_view bytes) {
  platform::FileWriteResult result = FileStore::replace(name, bytes);
  // Told only after a write that succeeded, so the listener can already read the new file back. A
  // failed write goes to the caller alone.
  if (result.ok) listener_.wrote(name, bytes);
  return result;
}

// The program, the figures and the failure list are held by reference, so they must outlive the
// checker.
SoakChecker::SoakChecker(flow::Program& program, SoakFigures& figures,
                         std::vector<std::string>& failures, std::string runName)
    : program_(program), figures_(figures), failures_(failures), runName_(std::move(runName)) {}

// The text names the run, the program's clock, the count of waits so far and the last screen seen,
// which together say where to look when the run is repeated.
void SoakChecker::fail(const std::string& what) {
  if (failures_.size() >= kFailuresKept) return;
  std::ostringstream text;
  text << runName_ << ", at " << program_.pc.nowUs() / 1000 << " ms (wait " << figures_.waits
       << ", on " << screenName(lastScreen_) << "): " << what;
  failures_.push_back(text.str());
}

void SoakChecker::failed(const std::string& what) {
  fail(what);
}

// The order of the tests matters. Text mode is settled first, since the others look at graphics
// pixels, and the adapter must be known before a layout can be asked for. The message has no
// picture of its own to go by and is told only by the beep before it, so it comes last.
ScreenKind SoakChecker::classify() {
  const platform::DisplayAdapter& display = program_.pc.display();
  if (!display.info().graphics) return ScreenKind::ExitScreen;
  if (!program_.state.adapter) return ScreenKind::Unknown;
  const platform::Adapter adapter = *program_.state.adapter;
  const toolkit::ButtonRecord title = flow::openingLayout(adapter).titleBox;
  // The first wait of a run is on the opening screen: its title box is the signature.
  if (titleSignature_.empty() && !program_.pc.clock().eventEnabled()) {
    titleSignature_ = regionOf(display, title);
  }
  if (regionIs(display, title, titleSignature_)) return ScreenKind::Menu;
  if (showsHelpBackdrop(display, adapter)) return ScreenKind::Help;
  // The clock event being on is what marks a game in play.
  if (program_.pc.clock().eventEnabled()) return ScreenKind::Game;
  if (afterBeep_) return ScreenKind::Message;
  return ScreenKind::Unknown;
}

void SoakChecker::checkPointer(ScreenKind screen) {
  const platform::MouseDriver& mouse = program_.pc.mouse();
  // The counter is 0 while the pointer shows and -1 while it is hidden. Without a mouse it must
  // stay at -1 on every screen.
  const int counter = mouse.visibilityCounter();
  if (!program_.state.mousePresent) {
    if (counter != -1) fail("without a mouse the pointer counter is " + std::to_string(counter));
    return;
  }
  const bool hidden = screen == ScreenKind::Message || screen == ScreenKind::ExitScreen;
  const int expected = hidden ? -1 : 0;
  if (counter != expected) {
    fail("the pointer counter is " + std::to_string(counter) + ", not " + std::to_string(expected));
  }
}

// A game starts: its board is counted and checked. Seen after keys typed ahead, it may have
// been played for a while already, or be over.
void SoakChecker::checkGameStart(bool typedAhead, ScreenKind screen) {
  const game::Board& board = program_.board;
  const game::BoardOptions& options = program_.state.options;
  const game::GameLayout& layout = program_.currentGame.layout;
  ++figures_.games;
  // Two copies with different uses: gameStart_ stays as it is for boardChanged, while previous_
  // moves on at each wait. Both are replaced here, or the covered squares of the new game would
  // look like uncovered ones covered again.
  gameStart_ = board;
  previous_ = board;
  // Seen later than its first wait, the game may be over and the options changed since.
  const bool inPlay = screen == ScreenKind::Game;
  if (inPlay && (layout.rows != options.rows || layout.columns != options.columns)) {
    fail("the game is laid out for " + std::to_string(layout.rows) + " x " +
         std::to_string(layout.columns) + " but the options say " + std::to_string(options.rows) +
         " x " + std::to_string(options.columns));
  }
  // Without keys typed ahead a load starts its game at once, and this is its first wait; with
  // them, the program may have gone on to play it, or to another game.
  if (loaded_ && !typedAhead) {
    // This refers into loaded_, so loaded_ may be reset only after these comparisons.
    const game::Board& file = loaded_->board;
    if (!inPlay) {
      fail("a saved game was loaded but no game started");
    } else if (!sameTable(file.mine, board.mine) || !sameTable(file.gold, board.gold) ||
               !sameTable(file.adjacentMines, board.adjacentMines) ||
               !sameTable(file.state, board.state) || file.goldFound != board.goldFound) {
      fail("the game that started is not the saved game loaded");
    } else if (loaded_->options.rows != options.rows ||
               loaded_->options.columns != options.columns ||
               loaded_->options.mineCount != options.mineCount ||
               loaded_->options.goldCount != options.goldCount ||
               loaded_->carriedLine != program_.state.carriedLine) {
      fail("the game that started does not have the options and first line of the saved game");
    }
  }
  // Dropped whether compared or not; left set, it would make atWait treat the next wait as another
  // game start.
  loaded_.reset();
  int mines = 0;
  int gold = 0;
  for (int column = 0; column < layout.columns; ++column) {
    for (int row = 0; row < layout.rows; ++row) {
      mines += board.hasMine({row, column});
      gold += board.hasGold({row, column});
      if (board.hasMine({row, column}) && board.hasGold({row, column})) {
        fail("a square holds a mine and a gold bar");
      }
      // The stored count is checked for every square, those with mines included, and a square's
      // own mine does not count.
      if (board.adjacentAt({row, column}) !=
          neighbourMines(board, row, column, layout.rows, layout.columns)) {
        fail("a square counts its neighbouring mines wrong");
      }
    }
  }
  // Only compared in play, since the options may already be those of a later choice once the game
  // is over.
  if (inPlay && (mines != options.mineCount || gold != options.goldCount)) {
    fail("the board holds " + std::to_string(mines) + " mines and " + std::to_string(gold) +
         " gold bars, the options say " + std::to_string(options.mineCount) + " and " +
         std::to_string(options.goldCount));
  }
}

// Looks only at the tables that play leaves alone. Square states and gold found change with every
// move and are left to checkDuringGame. Before the first game there is nothing to compare with, so
// the answer is false.
bool SoakChecker::boardChanged() const {
  if (!gameStart_) return false;
  const game::Board& board = program_.board;
  return !sameTable(board.mine, gameStart_->mine) || !sameTable(board.gold, gameStart_->gold) ||
         !sameTable(board.adjacentMines, gameStart_->adjacentMines);
}

// Compares the board with the copy from the last wait and counts the uncovered gold afresh. It
// serves the message screen too, where the finished board still has to add up.
void SoakChecker::checkDuringGame(ScreenKind screen) {
  const game::Board& board = program_.board;
  const game::GameLayout& layout = program_.currentGame.layout;
  const int goldCount = program_.state.options.goldCount;
  int goldUncovered = 0;
  for (int column = 0; column < layout.columns; ++column) {
    for (int row = 0; row < layout.rows; ++row) {
      const int state = board.state[game::Board::index({row, column})];
      const bool uncovered = state == static_cast<int>(game::SquareState::Uncovered);
      // The four square states are numbered 0 to 3.
      if (state < 0 || state > 3) fail("a square has state " + std::to_string(state));
      if (previous_.stateAt({row, column}) == game::SquareState::Uncovered && !uncovered) {
        fail("an uncovered square was covered again");
      }
      if (uncovered && board.hasGold({row, column})) ++goldUncovered;
      // An uncovered mine is allowed on the message screen, because there the game has ended.
      if (uncovered && board.hasMine({row, column}) && screen == ScreenKind::Game) {
        fail("play goes on with a mine uncovered");
      }
    }
  }
  if (board.goldFound != goldUncovered) {
    fail("gold found is " + std::to_string(board.goldFound) + " but " +
         std::to_string(goldUncovered) + " gold bars are uncovered");
  }
  // Finding the last bar ends the game: with 5 bars, 5 found is right on the message screen but a
  // failure while play goes on. More than 5 is wrong on both.
  if (board.goldFound > goldCount || (screen == ScreenKind::Game && board.goldFound == goldCount)) {
    fail("gold found " + std::to_string(board.goldFound) + " of " + std::to_string(goldCount) +
         " on " + std::string(screenName(screen)));
  }
  if (board.goldFound < previous_.goldFound) fail("the gold found went down");
  previous_ = board;
}

// Called at each wait for input. It classifies the screen, checks what must hold there, updates
// the marks kept between waits and returns what RandomInput needs for the next action.
InputContext SoakChecker::atWait(platform::Pc& pc, bool typedAhead) {
  ++figures_.waits;
  const ScreenKind screen = classify();
  const ScreenKind before = lastScreen_;
  // Set before any check, so that fail names the screen of this wait; the old value is kept for
  // counting visits.
  lastScreen_ = screen;
  ++figures_.waitsOn[static_cast<int>(screen)];
  if (screen == ScreenKind::Unknown) fail("a wait on a screen that is none of the program's");
  checkPointer(screen);
  // Keys typed ahead can start and end a game between two waits, so a beep is only held against
  // the program without them.
  if (beepOutsideGame_ && !typedAhead) fail("a beep outside a game");
  beepOutsideGame_ = false;

  // Mines, gold bars and neighbour counts change only where a game starts: at the first wait
  // of a game, or after keys typed ahead, which may have ended one game and started another.
  // A saved game loaded since the last wait has started a game too, even when it was the same
  // game again and nothing changed.
  const bool changed = boardChanged();
  // The change has to be worked out before this, as checkGameStart replaces the board it is
  // measured against.
  if ((screen == ScreenKind::Game && !inGame_) || (changed && typedAhead) || loaded_) {
    checkGameStart(typedAhead, screen);
  } else if (changed) {
    fail("the mines, gold bars or neighbour counts changed since the game started");
    // The changed board becomes the new reference, so one change is reported once and not again at
    // every later wait.
    gameStart_ = program_.board;
  }
  // Keys typed ahead may have loaded the same game again: its squares start afresh.
  if (typedAhead) previous_ = program_.board;
  if (screen == ScreenKind::Game || screen == ScreenKind::Message) checkDuringGame(screen);
  // Only arriving counts: ten waits in a row on the help pages are one visit.
  if (screen == ScreenKind::Help && before != ScreenKind::Help) ++figures_.helpVisits;
  if (screen == ScreenKind::ExitScreen && before != ScreenKind::ExitScreen) ++figures_.exitScreens;
  // Updated after the test for a new game above, which needs the value from the wait before.
  inGame_ = screen == ScreenKind::Game;
  // The mark stays through repeated waits on the message and goes at the first other screen, so
  // that a later unknown screen is not taken for the message.
  if (screen != ScreenKind::Message) afterBeep_ = false;

  InputContext context;
  context.screen = screen;
  context.adapter = program_.state.adapter.value_or(platform::Adapter::Vga);
  context.mouseInUse = program_.state.mousePresent;
  // Points into the program's current game and is null on other screens, so it is meant for the
  // next action and not for keeping.
  context.gameLayout = screen == ScreenKind::Game ? &program_.currentGame.layout : nullptr;
  context.maxDriverY = pc.mouse().maxY();
  return context;
}

// A beep is taken as the end of a game: won if all the gold is found, otherwise lost.
void SoakChecker::beeped() {
  // Keys typed ahead may start a game and end it before the next wait: that wait tells.
  beepOutsideGame_ = !inGame_;
  if (program_.board.goldFound == program_.state.options.goldCount) {
    ++figures_.won;
  } else {
    ++figures_.lost;
  }
  afterBeep_ = true;
}

void SoakChecker::wrote(std::string_view name, std::string_view bytes) {
  ++figures_.filesChecked;
  // Naming FileStore calls its own read and passes by the observed one, so this check is not
  // itself reported as a read or counted as a load.
  const platform::FileReadResult back = program_.pc.files().FileStore::read(name);
  if (back.status != platform::FileStatus::Ok || back.bytes != bytes) {
    fail(std::string(name) + " does not read back as written");
  }
  const flow::ProgramState& state = program_.state;
  if (name == persistence::kSetupFileName) {
    ++figures_.setupSaves;
    const persistence::SetupFileResult setup = persistence::parseSetupFile(back.bytes);
    if (setup.error.number != 0) fail("zr.def as written is refused: " + setup.error.message);
    // The file is compared with the program's state at the moment of writing, so the state must
    // already hold what was saved.
    if (setup.contents.carriedLine != state.carriedLine ||
        setup.contents.options != state.options) {
      fail("zr.def does not hold the set-up in force");
    }
  } else if (name == persistence::kSavedGameFileName) {
    ++figures_.saves;
    // The largest board accepted depends on the profile in use, so the same limits apply here as
    // when a saved game is read.
    const persistence::SavedGameResult saved = persistence::parseSavedGame(
        back.bytes, program_.profile().maxRows, program_.profile().maxColumns);
    if (!saved.valid) fail("zr.tmp as written is refused: " + saved.error.message);
    const game::Board& board = program_.board;
    if (saved.valid &&
        (saved.game.options != state.options || saved.game.carriedLine != state.carriedLine ||
         !sameSquares(saved.game.board, board, state.options.rows, state.options.columns))) {
      fail("zr.tmp does not hold the game in play");
    }
  } else {
    fail("the program wrote a file named " + std::string(name));
  }
}

// Checks each read the program makes. An error is a failure, while any other status but Ok is
// passed over without a word.
void SoakChecker::read(std::string_view name, const platform::FileReadResult& result) {
  if (result.status == platform::FileStatus::Error) {
    fail("reading " + std::string(name) + " failed: " + result.message);
    return;
  }
  if (result.status != platform::FileStatus::Ok) return;
  if (name == persistence::kSetupFileName) {
    const persistence::SetupFileResult setup = persistence::parseSetupFile(result.bytes);
    if (setup.error.number != 0) fail("zr.def is refused at start-up: " + setup.error.message);
  } else if (name == persistence::kSavedGameFileName && program_.state.adapter) {
    // Every saved game here was written by the program itself: each one loads.
    const persistence::SavedGameResult saved = persistence::parseSavedGame(
        result.bytes, program_.profile().maxRows, program_.profile().maxColumns);
    if (!saved.valid) {
      fail("a saved game the program wrote is refused: " + saved.error.message);
    } else {
      ++figures_.loads;
      // Kept for the next wait, where it makes atWait call checkGameStart and compare the game
      // that started with this one.
      loaded_ = saved.game;
    }
  }
}

// Called when the run is over. The folder must still exist, as directory_iterator throws when it
// cannot open it.
void SoakChecker::ended(int status) {
  if (status != platform::exit_status::Ended) {
    fail("the run ended with status " + std::to_string(status));
  }
  // What the run leaves behind: the two files, whole and accepted, and nothing else.
  const std::filesystem::path& directory = program_.pc.files().directory();
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    const platform::FileReadResult file = program_.pc.files().FileStore::read(name);
    ++figures_.filesChecked;
    if (name == persistence::kSetupFileName) {
      if (persistence::parseSetupFile(file.bytes).error.number != 0)
        fail("zr.def is left unreadable");
    } else if (name == persistence::kSavedGameFileName) {
      // The adapter is tested first because the profile's limits are needed for parsing; a run
      // that ended before one was set skips this check.
      if (program_.state.adapter &&
          !persistence::parseSavedGame(file.bytes, program_.profile().maxRows,
                                       program_.profile().maxColumns)
               .valid) {
        fail("zr.tmp is left unreadable");
      }
    } else {
      fail("the run left a file named " + name);
    }
  }
}

}  // namespace robustness

// What a front end (the window, the page or the headless script player) does for the virtual PC.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/speaker.h"

namespace platform {

class Pc;
struct ProgramEnd;

// PC time the program pays for what it does, and why: a read of the keyboard or the pointer
// takes 1 ms (Pc::kReadMicroseconds), a beep its length.
struct TimeToPay {
  enum class Reason : std::uint8_t { Read, Beep };
  Reason reason = Reason::Read;
  std::int64_t us = 0;
  friend constexpr bool operator==(TimeToPay, TimeToPay) = default;
};

// Moments the DOS screens give no sign of: a front end may tell the player of them outside the
// picture (the window's title, the page's message line). Failures go to tellPlayer instead.
enum class Notice : std::uint8_t {
  SetupSaved,        // Save Set-Up wrote zr.def
  GameSaved,         // the Save button wrote zr.tmp
  SavedGameLoaded,   // Load Previous Game read zr.tmp and starts it
  ExitScreenWaiting  // the exit screen is up and waits for a key to end the program
};

// A board as the player's records tell boards apart.
struct BoardSize {
  int rows = 0;
  int columns = 0;
  int mines = 0;
  int goldBars = 0;
  friend constexpr auto operator<=>(const BoardSize&, const BoardSize&) = default;
};

// A game that ended won or lost (not one left by Exit, Boss or F12), for a front end that
// keeps the player's records (platform/game_records.h).
struct GameResult {
  enum class Outcome : std::uint8_t { Won, Lost };
  Outcome outcome = Outcome::Won;
  int seconds = 0;  // the playing time the Time counter shows at the end
  BoardSize board;
  bool fromSavedGame = false;  // the game went on from Load Previous Game
  bool helped = false;         // the Help move was made in it
  friend constexpr bool operator==(const GameResult&, const GameResult&) = default;
};

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // The PC is now driven by this front end (Pc::attach), before the program starts: a front
  // end may give it the host's devices (the page keeps the files in the browser).
  virtual void attached(Pc& /*pc*/) {}

  // The program reads the keyboard or the pointer, or sounds the speaker: let `time.us` of PC
  // time pass (through Pc::advanceTo, which runs the clock event on the way), deliver the
  // input that is due by then, and present the picture if it changed. A front end with a real
  // clock does this through the host pump (platform/host_pump.h).
  virtual void letTimePass(Pc& pc, TimeToPay time) = 0;

  // The program waits for input and found nothing to read: block until input may be there
  // (the window waits on its events; the headless player jumps to its next script event,
  // and ends the run with status 3 when none is left).
  virtual void waitForInput(Pc& pc) = 0;

  virtual void beep(const Beep& /*beep*/) {}

  // A message for the player (a save that failed, why the game cannot start), already on
  // standard error: a window shows it too, to a player who started the game from a menu.
  virtual void tellPlayer(Pc& /*pc*/, std::string_view /*message*/) {}

  // Something the player did worked, or the program waits, though the picture shows no sign.
  virtual void notify(Pc& /*pc*/, Notice /*notice*/) {}

  // A game was won or lost: its clock is stopped and its message is up, waiting for a key.
  virtual void gameEnded(Pc& /*pc*/, const GameResult& /*result*/) {}

  // The program is about to end with `end.status`, `end.cause` the way it came; the launch
  // mode is already restored.
  virtual void programEnding(Pc& /*pc*/, const ProgramEnd& /*end*/) {}
};

}  // namespace platform

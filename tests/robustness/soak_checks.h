// What the soak checks at every wait for input and at every file the program writes or reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flow/program.h"
#include "game/board.h"
#include "persistence/saved_game.h"
#include "platform/text_files.h"
#include "soak_front_end.h"

namespace robustness {

struct SoakFigures {
  long inputs = 0;
  long runs = 0;
  long waits = 0;
  long games = 0;
  long won = 0;
  long lost = 0;
  long saves = 0;       // "zr.tmp" written
  long setupSaves = 0;  // "zr.def" written
  long loads = 0;       // "zr.tmp" read and accepted
  long helpVisits = 0;
  long exitScreens = 0;
  long filesChecked = 0;  // files read back after a write, or left behind by a run
  long waitsOn[6] = {};   // by ScreenKind
  SoakFigures& operator+=(const SoakFigures& other);
  std::string describe() const;
};

// A file store that tells its listener of every file written and read.
class ObservedFileStore : public platform::FileStore {
 public:
  class Listener {
   public:
    virtual ~Listener() = default;
    virtual void wrote(std::string_view name, std::string_view bytes) = 0;
    virtual void read(std::string_view name, const platform::FileReadResult& result) = 0;
  };
  ObservedFileStore(std::filesystem::path directory, Listener& listener)
      : FileStore(std::move(directory)), listener_(listener) {}

  platform::FileReadResult read(std::string_view name) const override;
  platform::FileWriteResult replace(std::string_view name, std::string_view bytes) override;

 private:
  Listener& listener_;
};

// Checks one run of the program. At every wait: the screen is a known one; in mouse mode the
// pointer is shown exactly once on the opening screen, the help pages and in a game, and
// hidden at the end-of-game message and the exit screen (without a mouse it is never shown);
// during a game the mines, gold bars and neighbour counts never change, no uncovered square
// is covered again and the gold found stays below the gold bars. Every file written reads back
// as written and passes the readers' checks; every saved game read is accepted and is the game
// that starts.
class SoakChecker : public WaitObserver, public ObservedFileStore::Listener {
 public:
  SoakChecker(flow::Program& program, SoakFigures& figures, std::vector<std::string>& failures,
              std::string runName);

  InputContext atWait(platform::Pc& pc, bool typedAhead) override;
  void beeped() override;
  void failed(const std::string& what) override;
  void wrote(std::string_view name, std::string_view bytes) override;
  void read(std::string_view name, const platform::FileReadResult& result) override;

  // After the run: the status it ended with, and the files it left.
  void ended(int status);

 private:
  ScreenKind classify();
  void checkPointer(ScreenKind screen);
  void checkGameStart(bool typedAhead, ScreenKind screen);
  bool boardChanged() const;
  void checkDuringGame(ScreenKind screen);
  void fail(const std::string& what);

  flow::Program& program_;
  SoakFigures& figures_;
  std::vector<std::string>& failures_;
  std::string runName_;
  std::vector<std::uint8_t> titleSignature_;  // the opening screen's title box
  bool inGame_ = false;
  bool afterBeep_ = false;
  bool beepOutsideGame_ = false;
  std::optional<game::Board> gameStart_;  // the board at the first wait of the last game
  game::Board previous_;                  // at the last wait of the game
  std::optional<persistence::SavedGame> loaded_;
  ScreenKind lastScreen_ = ScreenKind::Unknown;
};

}  // namespace robustness

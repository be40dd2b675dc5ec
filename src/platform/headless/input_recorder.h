// The input recorder: the input a front end hands the PC, written down as a replay script.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/front_end.h"
#include "platform/keyboard_buffer.h"

namespace platform::headless {

// Stands between the PC and the window's front end: every call is passed on, and the input the
// call brought (new key strokes, the pointer's position in driver coordinates, button changes)
// is written to `out` as lines of an input script (`move X Y`, `press left`, `key p`, `wait S`).
//
// The script times follow the headless player's clock, not the host's: a read takes exactly
// its length, and a wait jumps to the input that ends it (at the PC time the window reached
// by then, so the waits in the script are the real ones). An input that came during a read is
// written inside that read's span, and an input that came during a wait at the wait's end, so
// the replay hands every input to the same read of the game as the window did. A wait that
// ended with no input is kept in the script only when an input follows before the next wait,
// as a `move` to where the pointer already is, which changes nothing but ends the wait there.
class InputRecorder final : public FrontEnd {
 public:
  // `header` (comment lines, each ending in a newline) opens the script.
  InputRecorder(FrontEnd& inner, std::ostream& out, std::string_view header);

  void attached(Pc& pc) override { inner_.attached(pc); }
  void letTimePass(Pc& pc, TimeToPay time) override;
  void waitForInput(Pc& pc) override;
  void beep(const Beep& beep) override;
  void tellPlayer(Pc& pc, std::string_view message) override { inner_.tellPlayer(pc, message); }
  void notify(Pc& pc, Notice notice) override { inner_.notify(pc, notice); }
  void gameEnded(Pc& pc, const GameResult& result) override { inner_.gameEnded(pc, result); }
  // Ends the script with `key F12` when the game ended without a key of its own (F12 or the
  // window closed), so that the replay ends there too; then tells the inner front end.
  void programEnding(Pc& pc, const ProgramEnd& end) override;

  // False once a line could not be written.
  bool good() const { return static_cast<bool>(out_); }

 private:
  struct Observed {
    std::size_t keyCount;
    int x;
    int y;
    std::uint16_t buttons;
  };
  // A wait that ended with no input, kept until it is known whether the script needs it.
  struct QuietWake {
    std::int64_t atUs;
    int x;
    int y;
  };

  static Observed observe(const Pc& pc);
  std::vector<std::string> inputSince(const Observed& before, Pc& pc);
  void afterRead(std::int64_t us, std::vector<std::string> lines);
  void afterWait(const Pc& pc, std::vector<std::string> lines);
  void writeAt(std::int64_t scriptUs, const std::vector<std::string>& lines);
  void keepQuietWake();

  FrontEnd& inner_;
  std::ostream& out_;
  std::int64_t scriptUs_ = 0;   // where the headless player's clock stands now
  std::int64_t writtenUs_ = 0;  // the script time of the last line written
  std::optional<QuietWake> quietWake_;
  std::vector<std::string> carried_;  // input of a call that let no time pass
  bool endWritten_ = false;
};

// The name a `key` line gives a stroke: "p", "Enter", "F12". A stroke no name gives (Shift+Tab)
// is written as Tab, which the game tells apart from it nowhere.
std::string scriptKeyName(KeyStroke stroke);

// Microseconds as the argument of `wait`: "2", "0.25", "0.000001".
std::string scriptSeconds(std::int64_t us);

}  // namespace platform::headless

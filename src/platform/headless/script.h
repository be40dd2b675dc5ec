// The input script of a headless run: its text parsed into timed events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/keyboard_buffer.h"

namespace platform::headless {

// The script's clock runs in microseconds from 0 at launch, as PC time does.
inline constexpr std::int64_t kClickHoldUs = 100000;  // a click's release comes 0.1 s later
// The script's clock never runs past this (a bound that keeps every sum far from overflow).
inline constexpr std::int64_t kLongestScriptUs = 1000000000LL * 1000000;  // 10^9 seconds

struct PointerMove {
  int x;  // driver coordinates
  int y;
  friend bool operator==(const PointerMove&, const PointerMove&) = default;
};

struct ButtonChange {
  std::uint16_t button;  // kLeftButton or kRightButton
  bool down;
  friend bool operator==(const ButtonChange&, const ButtonChange&) = default;
};

enum class DumpFormat { Pgm, Png };

struct ScreenDump {
  std::string path;
  DumpFormat format;
  friend bool operator==(const ScreenDump&, const ScreenDump&) = default;
};

using ScriptAction = std::variant<KeyStroke, PointerMove, ButtonChange, ScreenDump>;

struct ScriptEvent {
  std::int64_t timeUs;  // script time at which it takes effect
  int line;             // the script line it comes from
  ScriptAction action;
};

// The events in the order they take effect: by time, and in script order at equal times
// (a click's release stands where the click was written, 0.1 s later).
struct Script {
  std::vector<ScriptEvent> events;
};

struct ScriptError {
  int line = 0;
  std::string message;
  std::string describe() const { return "line " + std::to_string(line) + ": " + message; }
};

struct ScriptParseResult {
  std::optional<Script> script;  // set when the whole text is valid
  ScriptError error;             // when not
};

// The most a script may hold: a line of 16 KiB (four times the longest path the system takes,
// for a `dump`), 16 MiB in all and 2^20 events (keys, moves, button changes, dumps), far above
// any script a person or the recorder writes (a recorded hour of play is a megabyte or two);
// so the events of any script take at most some 64 MiB.
inline constexpr std::size_t kLongestScriptLine = 16384;  // bytes before the line end
inline constexpr std::size_t kLongestScriptText = std::size_t{16} << 20;
inline constexpr std::size_t kMostScriptEvents = std::size_t{1} << 20;

// A script parsed as its text arrives, in pieces of any size: each line is read as soon as
// its end comes, and the first malformed line, a line past kLongestScriptLine, the text past
// kLongestScriptText or the events past kMostScriptEvents refuse the script at once, so its reader
// need read no further. Only the line being read is kept of the text.
class ScriptParser {
 public:
  ScriptParser();
  ~ScriptParser();
  ScriptParser(const ScriptParser&) = delete;
  ScriptParser& operator=(const ScriptParser&) = delete;

  // The next piece of the text; false once the script is refused (the rest need not come).
  bool take(std::string_view piece);
  // The text has ended: the script, or the first error.
  ScriptParseResult finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Parses a whole script. Never fails on any input other than by returning an error; the
// events take memory in proportion to the text.
ScriptParseResult parseScript(std::string_view text);

// The key a `key` command names: one printable character or a key name ("Enter", "F1").
std::optional<KeyStroke> keyNamed(std::string_view name);
// The key names, "Enter" to "F12".
std::span<const std::string_view> keyNames();

// A `wait` argument, a decimal number of seconds, as exact microseconds (rounded to the
// nearest microsecond past six decimals); nothing for a malformed or too large number.
std::optional<std::int64_t> parseSeconds(std::string_view text);

}  // namespace platform::headless

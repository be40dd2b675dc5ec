// Random user input for the soak: what a restless player does on each screen, seeded.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <string_view>
#include <vector>

#include "game/game_layout.h"
#include "platform/headless/script.h"
#include "platform/video_mode.h"

namespace robustness {

// The screen a wait for input stands on, worked out from what the display shows.
enum class ScreenKind { Menu, Help, Game, Message, ExitScreen, Unknown };

std::string_view screenName(ScreenKind screen);

struct InputContext {
  ScreenKind screen = ScreenKind::Unknown;
  platform::Adapter adapter = platform::Adapter::Vga;
  bool mouseInUse = false;  // without it clicks still come, and must do nothing
  const game::GameLayout* gameLayout = nullptr;  // during a game
  int maxDriverY = 479;
};

// Every key the soak presses by its script name: the printable characters but the blank,
// and the named keys but F12, which only ends a run.
std::span<const std::string_view> everyKeyName();

class RandomInput {
 public:
  explicit RandomInput(std::uint64_t seed) : random_(seed) {}

  // Appends the events of one action starting at `nowUs` or a little after: a key, a few keys
  // typed ahead, a click, a held button, both buttons, a move or a pause. Returns the number
  // of inputs it holds (each key, click, hold, move or pause counts one).
  int nextAction(const InputContext& context, std::int64_t nowUs,
                 std::vector<platform::headless::ScriptEvent>& out);

  std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : random_() % n; }
  std::int64_t between(std::int64_t low, std::int64_t high) {  // both ends included
    return low + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(high - low + 1)));
  }
  bool percent(int p) { return static_cast<int>(below(100)) < p; }

 private:
  struct Point {
    int x;
    int y;
  };
  std::string_view keyFor(const InputContext& context);
  Point targetFor(const InputContext& context);
  Point anywhere(const InputContext& context);
  Point inside(const InputContext& context, const toolkit::ButtonRecord& record);

  std::mt19937_64 random_;
};

}  // namespace robustness

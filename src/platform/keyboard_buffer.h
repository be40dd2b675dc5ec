// The BIOS keyboard buffer: key strokes as character and scan code, read without waiting.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

namespace platform {

struct KeyStroke {
  std::uint8_t character;  // 0 for an extended key
  std::uint8_t scanCode;
  friend constexpr bool operator==(KeyStroke, KeyStroke) = default;
};

// Scan codes of the extended keys the game and the scripts name.
namespace scan {
inline constexpr std::uint8_t Escape = 1, Backspace = 14, Tab = 15, Enter = 28, Space = 57;
inline constexpr std::uint8_t F1 = 59, F10 = 68, F11 = 133, F12 = 134;
inline constexpr std::uint8_t Home = 71, Up = 72, PageUp = 73, Left = 75, Right = 77, End = 79,
                              Down = 80, PageDown = 81, Insert = 82, Delete = 83;
}  // namespace scan

inline constexpr KeyStroke kF12Stroke{0, scan::F12};

// Keys wait here as typed ahead on a PC; none is ever dropped.
class KeyboardBuffer {
 public:
  void push(KeyStroke stroke) { keys_.push_back(stroke); }
  std::optional<KeyStroke> pop() {
    if (keys_.empty()) return std::nullopt;
    KeyStroke stroke = keys_.front();
    keys_.pop_front();
    return stroke;
  }
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  void clear() { keys_.clear(); }

 private:
  std::deque<KeyStroke> keys_;
};

}  // namespace platform

// A parsed script written out again as script text, one command an event and a `wait` before
// each step of time, so that parsing it again must give the same events.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/script.h"
#include "platform/mouse_driver.h"

namespace fuzzing {

struct KeyName {
  const char* name;
  std::uint8_t character;
  std::uint8_t scanCode;
};

// The keys a script names, with their BIOS character and scan code.
inline constexpr std::array<KeyName, 27> kKeyNames{{
    {"Enter", 13, 28}, {"Esc", 27, 1},  {"Space", 32, 57}, {"Tab", 9, 15},   {"Backspace", 8, 14},
    {"Up", 0, 72},     {"Down", 0, 80}, {"Left", 0, 75},   {"Right", 0, 77}, {"Home", 0, 71},
    {"End", 0, 79},    {"PgUp", 0, 73}, {"PgDn", 0, 81},   {"Ins", 0, 82},   {"Del", 0, 83},
    {"F1", 0, 59},     {"F2", 0, 60},   {"F3", 0, 61},     {"F4", 0, 62},    {"F5", 0, 63},
    {"F6", 0, 64},     {"F7", 0, 65},   {"F8", 0, 66},     {"F9", 0, 67},    {"F10", 0, 68},
    {"F11", 0, 133},   {"F12", 0, 134},
}};

// The `key` line of a stroke; nothing for a stroke no script can type.
inline std::optional<std::string> keyLine(platform::KeyStroke stroke) {
  if (stroke.scanCode == 0 && stroke.character > ' ' && stroke.character <= '~') {
    return "key " + std::string(1, static_cast<char>(stroke.character));
  }
  for (const KeyName& key : kKeyNames) {
    if (stroke.character == key.character && stroke.scanCode == key.scanCode) {
      return "key " + std::string(key.name);
    }
  }
  return std::nullopt;
}

inline std::optional<std::string> buttonName(std::uint16_t button) {
  if (button == platform::kLeftButton) return "left";
  if (button == platform::kRightButton) return "right";
  return std::nullopt;
}

// Seconds with six decimals: "0.100000".
inline std::string secondsText(std::int64_t us) {
  std::string fraction = std::to_string(us % 1000000);
  fraction.insert(0, 6 - fraction.size(), '0');
  return std::to_string(us / 1000000) + "." + fraction;
}

// The script text of the events; nothing when one of them is no script line's.
inline std::optional<std::string> printedScript(
    const std::vector<platform::headless::ScriptEvent>& events) {
  namespace headless = platform::headless;
  std::string text;
  std::int64_t clockUs = 0;
  for (const headless::ScriptEvent& event : events) {
    if (event.timeUs < clockUs) return std::nullopt;
    if (event.timeUs > clockUs) text += "wait " + secondsText(event.timeUs - clockUs) + "\n";
    clockUs = event.timeUs;
    std::optional<std::string> line;
    if (const auto* key = std::get_if<platform::KeyStroke>(&event.action)) {
      line = keyLine(*key);
    } else if (const auto* move = std::get_if<headless::PointerMove>(&event.action)) {
      line = "move " + std::to_string(move->x) + " " + std::to_string(move->y);
    } else if (const auto* change = std::get_if<headless::ButtonChange>(&event.action)) {
      if (auto name = buttonName(change->button)) {
        line = (change->down ? "press " : "release ") + *name;
      }
    } else if (const auto* dump = std::get_if<headless::ScreenDump>(&event.action)) {
      line = "dump " + dump->path;
    }
    if (!line) return std::nullopt;
    text += *line + "\n";
  }
  return text;
}

}  // namespace fuzzing

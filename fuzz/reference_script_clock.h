// The times at which a script's lines take effect, worked out again plainly from the numbers in
// its text, sharing no code with the script parser: only `wait` moves the clock, each command
// stands at the clock of its line, and a click's release comes 0.1 s after its press.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing::reference {

// A `wait` argument in microseconds: digits with at most one point, rounded to the nearest
// microsecond (a half up). Nothing for anything else, or more than ten digits of seconds.
inline std::optional<std::int64_t> waitMicroseconds(std::string_view text) {
  std::string whole;
  std::string fraction;
  bool point = false;
  for (char c : text) {
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      (point ? fraction : whole) += c;
    } else {
      return std::nullopt;
    }
  }
  if (whole.empty() && fraction.empty()) return std::nullopt;
  whole.erase(0, whole.find_first_not_of('0'));
  if (whole.size() > 10) return std::nullopt;
  std::int64_t seconds = 0;
  for (char c : whole) seconds = seconds * 10 + (c - '0');
  fraction.resize(7, '0');  // tenths of a microsecond
  const std::int64_t tenths = std::stoll(fraction);
  return seconds * 1000000 + (tenths + 5) / 10;
}

struct TimedLine {
  int line;
  std::int64_t timeUs;
};

struct ScriptTimes {
  std::vector<TimedLine> events;  // in the order the lines give them
  std::optional<std::string> problem;
};

// The events a script's lines give, each with its line and time; a problem when a line is no
// command an accepted script can hold.
inline ScriptTimes scriptTimes(std::string_view text) {
  constexpr std::int64_t kClickHoldUs = 100000;
  ScriptTimes times;
  std::int64_t clockUs = 0;
  int number = 0;
  while (!text.empty()) {
    ++number;
    std::string_view line = text.substr(0, text.find('\n'));
    text.remove_prefix(std::min(text.size(), line.size() + 1));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::vector<std::string_view> words;
    std::size_t commandEnd = 0;
    for (std::size_t i = 0; i < line.size();) {
      while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
      const std::size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
      if (i > start) words.push_back(line.substr(start, i - start));
      if (words.size() == 1 && commandEnd == 0) commandEnd = i;
    }
    if (words.empty() || words[0][0] == '#') continue;
    std::string command;
    for (char c : words[0]) command += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);

    auto give = [&](std::size_t count, std::int64_t delayUs = 0) {
      for (std::size_t i = 0; i < count; ++i) times.events.push_back({number, clockUs + delayUs});
    };
    if (command == "wait") {
      const std::optional<std::int64_t> us =
          words.size() == 2 ? waitMicroseconds(words[1]) : std::nullopt;
      if (!us) {
        times.problem = "line " + std::to_string(number) + " is a wait of no number of seconds";
        return times;
      }
      clockUs += *us;
    } else if (command == "click") {
      give(words.size() == 4 ? 2 : 1);  // the move, when it gives X and Y, and the press
      give(1, kClickHoldUs);
    } else if (command == "text") {
      // The rest of the line after the word and the one blank that follows it, as written.
      give(commandEnd < line.size() ? line.size() - commandEnd - 1 : 0);
    } else if (command == "key" || command == "move" || command == "press" ||
               command == "release" || command == "dump") {
      give(1);
    } else {
      times.problem = "line " + std::to_string(number) + " holds no command";
      return times;
    }
  }
  return times;
}

}  // namespace fuzzing::reference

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

// The next line of `text`, taken off it with its line end; a CR before the LF is dropped.
inline std::string_view takeLine(std::string_view& text) {
  std::string_view line = text.substr(0, text.find('\n'));
  text.remove_prefix(std::min(text.size(), line.size() + 1));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// A line's words, split at blanks and tabs, and where its first word ends.
struct LineWords {
  std::vector<std::string_view> words;
  std::size_t commandEnd = 0;
};

inline LineWords wordsOf(std::string_view line) {
  LineWords split;
  for (std::size_t i = 0; i < line.size();) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) split.words.push_back(line.substr(start, i - start));
    if (split.words.size() == 1 && split.commandEnd == 0) split.commandEnd = i;
  }
  return split;
}

inline std::string lowered(std::string_view word) {
  std::string lower;
  for (char c : word) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return lower;
}

// The events of a line that is no wait: how many stand at the clock of its line and how
// many a click's hold later. Nothing when its first word is no command.
struct LineEvents {
  std::size_t atOnce = 0;
  std::size_t afterTheHold = 0;
};

inline std::optional<LineEvents> eventsOf(const std::string& command, const LineWords& split,
                                          std::string_view line) {
  // A click: the move, when it gives X and Y, and the press; then the release.
  if (command == "click") return LineEvents{split.words.size() == 4 ? 2u : 1u, 1};
  if (command == "text") {
    // The rest of the line after the word and the one blank that follows it, as written.
    const std::size_t end = split.commandEnd;
    return LineEvents{end < line.size() ? line.size() - end - 1 : 0, 0};
  }
  for (std::string_view single : {"key", "move", "press", "release", "dump"}) {
    if (command == single) return LineEvents{1, 0};
  }
  return std::nullopt;
}

// The events a script's lines give, each with its line and time; a problem when a line is no
// command an accepted script can hold.
inline ScriptTimes scriptTimes(std::string_view text) {
  constexpr std::int64_t kClickHoldUs = 100000;
  ScriptTimes times;
  std::int64_t clockUs = 0;
  for (int number = 1; !text.empty(); ++number) {
    const std::string_view line = takeLine(text);
    const LineWords split = wordsOf(line);
    if (split.words.empty() || split.words[0][0] == '#') continue;
    const std::string command = lowered(split.words[0]);
    if (command == "wait") {
      const std::optional<std::int64_t> us =
          split.words.size() == 2 ? waitMicroseconds(split.words[1]) : std::nullopt;
      if (!us) {
        times.problem = "line " + std::to_string(number) + " is a wait of no number of seconds";
        return times;
      }
      clockUs += *us;
      continue;
    }
    const std::optional<LineEvents> events = eventsOf(command, split, line);
    if (!events) {
      times.problem = "line " + std::to_string(number) + " holds no command";
      return times;
    }
    for (std::size_t i = 0; i < events->atOnce; ++i) times.events.push_back({number, clockUs});
    for (std::size_t i = 0; i < events->afterTheHold; ++i) {
      times.events.push_back({number, clockUs + kClickHoldUs});
    }
  }
  return times;
}

}  // namespace fuzzing::reference

// What must hold for any text given to the input script parser.
#include <algorithm>
#include <variant>

#include "platform/headless/script.h"
#include "reader_checks.h"
#include "reference_script_clock.h"
#include "script_printer.h"

namespace fuzzing {
namespace {

using Problem = std::optional<std::string>;
namespace headless = platform::headless;

// Every event stands at the time the script's waits before its line add up to, line by line
// in the order the lines give them.
Problem compareTimes(std::string_view text, const std::vector<headless::ScriptEvent>& events) {
  const reference::ScriptTimes expected = reference::scriptTimes(text);
  if (expected.problem) return "an accepted script, yet " + *expected.problem;
  std::vector<reference::TimedLine> given;
  given.reserve(events.size());
  for (const headless::ScriptEvent& event : events) given.push_back({event.line, event.timeUs});
  std::stable_sort(given.begin(), given.end(),
                   [](const auto& a, const auto& b) { return a.line < b.line; });
  if (given.size() != expected.events.size()) {
    return std::to_string(given.size()) + " events where the text gives " +
           std::to_string(expected.events.size());
  }
  for (std::size_t i = 0; i < given.size(); ++i) {
    if (given[i].line != expected.events[i].line || given[i].timeUs != expected.events[i].timeUs) {
      return "an event of line " + std::to_string(given[i].line) + " at " +
             std::to_string(given[i].timeUs) + " us, where the text puts one of line " +
             std::to_string(expected.events[i].line) + " at " +
             std::to_string(expected.events[i].timeUs) + " us";
    }
  }
  return std::nullopt;
}

bool sameEvent(const headless::ScriptEvent& a, const headless::ScriptEvent& b) {
  return a.timeUs == b.timeUs && a.action == b.action;
}

// The events written out as a script and parsed again are the same events at the same times.
Problem compareReprinted(const std::vector<headless::ScriptEvent>& events) {
  const std::optional<std::string> printed = printedScript(events);
  if (!printed) return "an event that no script line gives";
  const headless::ScriptParseResult again = headless::parseScript(*printed);
  if (!again.script) return "the events written out are refused: " + again.error.describe();
  const std::vector<headless::ScriptEvent>& reread = again.script->events;
  if (reread.size() != events.size()) return "the events written out read as another number";
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (!sameEvent(reread[i], events[i])) {
      return "the event of line " + std::to_string(events[i].line) +
             " reads differently when written out";
    }
  }
  return std::nullopt;
}

// The text taken in pieces (cut where its bytes say), as the launcher reads it, reads as the
// whole text does.
Problem compareInPieces(std::string_view bytes, const headless::ScriptParseResult& whole) {
  headless::ScriptParser parser;
  std::string_view rest = bytes;
  std::size_t piece = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes[0]) % 7;
  while (!rest.empty() && parser.take(rest.substr(0, piece))) {
    rest.remove_prefix(std::min(piece, rest.size()));
    piece = piece * 3 % 11 + 1;
  }
  const headless::ScriptParseResult pieces = parser.finish();
  if (pieces.script.has_value() != whole.script.has_value() ||
      pieces.error.describe() != whole.error.describe()) {
    return "in pieces: " + (pieces.script ? std::string("accepted") : pieces.error.describe()) +
           ", whole: " + (whole.script ? std::string("accepted") : whole.error.describe());
  }
  if (!whole.script) return std::nullopt;
  const auto& a = pieces.script->events;
  const auto& b = whole.script->events;
  if (a.size() != b.size() ||
      !std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
        return x.line == y.line && sameEvent(x, y);
      })) {
    return "the events read in pieces differ from the whole text's";
  }
  return std::nullopt;
}

// Events in time order, within the longest script, each from a line of the text; every dump
// names its file.
Problem checkEvents(const std::vector<headless::ScriptEvent>& events, std::ptrdiff_t lines) {
  std::int64_t previous = 0;
  for (const headless::ScriptEvent& event : events) {
    if (event.timeUs < previous || event.timeUs > headless::kLongestScriptUs) {
      return "an event out of order or beyond the longest script, at line " +
             std::to_string(event.line);
    }
    previous = event.timeUs;
    if (event.line < 1 || event.line > lines) return "an event from a line the text lacks";
    if (const auto* dump = std::get_if<headless::ScreenDump>(&event.action);
        dump && dump->path.empty()) {
      return "a dump without a file name";
    }
  }
  return std::nullopt;
}

// The text's first words on their own: a key name and a number of seconds, the seconds read
// as the reference reads them.
Problem compareWords(std::string_view bytes) {
  const std::string_view word = bytes.substr(0, std::min<std::size_t>(bytes.size(), 40));
  headless::keyNamed(word);
  const std::optional<std::int64_t> us = headless::parseSeconds(word);
  if (us && (*us < 0 || *us > headless::kLongestScriptUs))
    return "a wait beyond the longest script";
  std::optional<std::int64_t> expected = reference::waitMicroseconds(word);
  if (expected && *expected > headless::kLongestScriptUs) expected.reset();
  if (us != expected) {
    return "a wait of \"" + std::string(word) + "\" reads as " +
           (us ? std::to_string(*us) : "none") + ", the reference " +
           (expected ? std::to_string(*expected) : "none");
  }
  return std::nullopt;
}

}  // namespace

Problem checkScript(std::string_view bytes) {
  const headless::ScriptParseResult parsed = headless::parseScript(bytes);
  if (auto problem = compareInPieces(bytes, parsed)) return problem;
  const auto lines = 1 + std::count(bytes.begin(), bytes.end(), '\n');
  if (!parsed.script) {
    if (parsed.error.line < 1 || parsed.error.line > lines || parsed.error.message.empty()) {
      return "a script error without its line or message: " + parsed.error.describe();
    }
    return std::nullopt;
  }
  const std::vector<headless::ScriptEvent>& events = parsed.script->events;
  if (events.size() > bytes.size()) return "more events than the text has characters";
  if (auto problem = checkEvents(events, lines)) return problem;
  if (auto problem = compareTimes(bytes, events)) return problem;
  if (auto problem = compareReprinted(events)) return problem;
  return compareWords(bytes);
}

}  // namespace fuzzing

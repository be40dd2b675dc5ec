// What must hold for any text given to the input script parser.
#include <algorithm>
#include <variant>

#include "platform/headless/script.h"
#include "reader_checks.h"

namespace fuzzing {

using Problem = std::optional<std::string>;

Problem checkScript(std::string_view bytes) {
  namespace headless = platform::headless;
  const headless::ScriptParseResult parsed = headless::parseScript(bytes);
  const auto lines = 1 + std::count(bytes.begin(), bytes.end(), '\n');
  if (!parsed.script) {
    if (parsed.error.line < 1 || parsed.error.line > lines || parsed.error.message.empty()) {
      return "a script error without its line or message: " + parsed.error.describe();
    }
    return std::nullopt;
  }
  const std::vector<headless::ScriptEvent>& events = parsed.script->events;
  if (events.size() > bytes.size()) return "more events than the text has characters";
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
  // The words on their own: a key name and a number of seconds.
  const std::string_view word = bytes.substr(0, std::min<std::size_t>(bytes.size(), 40));
  headless::keyNamed(word);
  if (auto us = headless::parseSeconds(word); us && (*us < 0 || *us > headless::kLongestScriptUs)) {
    return "a wait beyond the longest script";
  }
  return std::nullopt;
}

}  // namespace fuzzing

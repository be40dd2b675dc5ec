// The input script of a headless run: its text parsed into timed events.
#include "platform/headless/script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

#include "platform/bios_keys.h"
#include "platform/message_excerpt.h"
#include "platform/mouse_driver.h"

namespace platform::headless {
namespace {

// Gathers script text into lines, runs each line as one command against a clock, and gives back
// the events sorted by time. ScriptParser holds the unfinished line and the first error, and hands
// complete lines to ScriptReader, which picks the command by its first word and stamps new events
// with the current script time. Only a wait command moves that clock; a click's release is stamped
// ahead of it, so the list has to be sorted at the end. Call take for the pieces in order, then
// finish once, because finish moves the result out. An error, once set, stays and stops further
// reading.
struct ScriptKey {
  std::string_view name;
  KeyStroke stroke;
};

using platform::NamedKey;

// The names of `key`, each with the stroke the PC's keyboard gives (the core's table).
constexpr std::array<ScriptKey, 27> kScriptKeys{{
    {"Enter", strokeOf(NamedKey::Enter)},
    {"Esc", strokeOf(NamedKey::Escape)},
    {"Space", *strokeOfCharacter(' ')},
    {"Tab", strokeOf(NamedKey::Tab)},
    {"Backspace", strokeOf(NamedKey::Backspace)},
    {"Up", strokeOf(NamedKey::Up)},
    {"Down", strokeOf(NamedKey::Down)},
    {"Left", strokeOf(NamedKey::Left)},
    {"Right", strokeOf(NamedKey::Right)},
    {"Home", strokeOf(NamedKey::Home)},
    {"End", strokeOf(NamedKey::End)},
    {"PgUp", strokeOf(NamedKey::PageUp)},
    {"PgDn", strokeOf(NamedKey::PageDown)},
    {"Ins", strokeOf(NamedKey::Insert)},
    {"Del", strokeOf(NamedKey::Delete)},
    {"F1", strokeOf(NamedKey::F1)},
    {"F2", strokeOf(NamedKey::F2)},
    {"F3", strokeOf(NamedKey::F3)},
    {"F4", strokeOf(NamedKey::F4)},
    {"F5", strokeOf(NamedKey::F5)},
    {"F6", strokeOf(NamedKey::F6)},
    {"F7", strokeOf(NamedKey::F7)},
    {"F8", strokeOf(NamedKey::F8)},
    {"F9", strokeOf(NamedKey::F9)},
    {"F10", strokeOf(NamedKey::F10)},
    {"F11", strokeOf(NamedKey::F11)},
    {"F12", strokeOf(NamedKey::F12)},
}};

// Built at compile time from the table above, in its order, so that keyNames can hand out a span
// over storage that lasts for the whole run.
constexpr std::array<std::string_view, kScriptKeys.size()> kScriptKeyNames = [] {
  std::array<std::string_view, kScriptKeys.size()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kScriptKeys[i].name;
  return names;
}();

constexpr int kLargestCoordinate = 1000000;  // far outside every screen; the driver clamps

// A CR is not a blank here: one in the middle of a line stays part of its word.
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
// A fixed ASCII range, so the locale has no say, and bytes above 0x7E fail whether char is signed
// or not.
bool isPrintable(char c) {
  return c >= 0x20 && c <= 0x7E;
}

// Sizes are compared first, or std::equal could read past the end of b. The casts are needed
// because std::tolower is undefined for negative values other than EOF.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The words are views into the line and live no longer than it does. No word is ever empty, even
// after trailing blanks; readLine relies on this when it looks at a word's first character.
std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// What follows the command word and the one blank after it, as written.
std::string_view restOfLine(std::string_view line, std::string_view command) {
  // The command must be a view into this same line, since its place is found by pointer
  // difference. For "  text  hi" the rest starts at 2 + 4 = 6, and dropping one blank leaves "
  // hi": the second blank is typed.
  std::string_view rest =
      line.substr(static_cast<std::size_t>(command.data() - line.data()) + command.size());
  if (!rest.empty()) rest.remove_prefix(1);
  return rest;
}

std::optional<int> parseCoordinate(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // Seven digits are enough for kLargestCoordinate and keep the sum below within an int. Leading
  // zeros count too, so "0000005" is taken and "00000005" is not.
  if (text.empty() || text.size() > 7) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > kLargestCoordinate) return std::nullopt;
  return negative ? -value : value;
}

std::optional<std::uint16_t> parseButton(std::string_view word) {
  if (sameIgnoringCase(word, "left")) return kLeftButton;
  if (sameIgnoringCase(word, "right")) return kRightButton;
  return std::nullopt;
}

std::optional<DumpFormat> dumpFormatOf(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // A name that is nothing but an extension, such as ".png" or "out/.png", is refused.
  if (dot == std::string_view::npos || dot == 0 || path[dot - 1] == '/') return std::nullopt;
  const std::string_view extension = path.substr(dot);
  if (sameIgnoringCase(extension, ".pgm")) return DumpFormat::Pgm;
  if (sameIgnoringCase(extension, ".png")) return DumpFormat::Png;
  return std::nullopt;
}

// Reads the script one line at a time, keeping the script clock and the events so far.
class ScriptReader {
 public:
  // Returns an error or nothing; blank lines and comments count as read. A # opens a comment only
  // at the start of the first word, so "key #" names the # key.
  std::optional<ScriptError> readLine(std::string_view line, int lineNumber) {
    line_ = lineNumber;
    const std::vector<std::string_view> words = splitWords(line);
    if (words.empty() || words.front().front() == '#') return std::nullopt;
    const std::string_view command = words.front();
    const std::span<const std::string_view> arguments(words.data() + 1, words.size() - 1);

    if (sameIgnoringCase(command, "key")) return readKey(arguments);
    // text and dump take the raw rest of the line instead of the words, because blanks inside a
    // text or a path must survive.
    if (sameIgnoringCase(command, "text")) return readText(restOfLine(line, command));
    if (sameIgnoringCase(command, "move")) return readMove(arguments);
    if (sameIgnoringCase(command, "press")) return readButton(arguments, "press", true);
    if (sameIgnoringCase(command, "release")) return readButton(arguments, "release", false);
    if (sameIgnoringCase(command, "click")) return readClick(arguments);
    if (sameIgnoringCase(command, "wait")) return readWait(arguments);
    if (sameIgnoringCase(command, "dump")) return readDump(restOfLine(line, command));
    return fail("unknown command \"" + excerptOf(command) + "\"");
  }

  // More events came than a script may hold (the ones past it are not kept).
  bool overflowed() const { return overflowed_; }

  // Only click releases are out of order when they arrive. A click at 0 followed by a wait of 0.05
  // and a key gives times 0, 100000 and 50000; sorting puts the key between press and release.
  Script finish() {
    // Stable, so events at one time keep the order in which the script wrote them.
    std::stable_sort(
        events_.begin(), events_.end(),
        [](const ScriptEvent& a, const ScriptEvent& b) { return a.timeUs < b.timeUs; });
    return Script{std::move(events_)};
  }

 private:
  using Arguments = std::span<const std::string_view>;

  ScriptError fail(std::string message) const { return ScriptError{line_, std::move(message)}; }
  // The delay shifts this one event and leaves the clock alone. At the limit the event is dropped
  // and the flag set, which ScriptParser::State::readLine turns into an error once the line is
  // done.
  void add(ScriptAction action, std::int64_t delayUs = 0) {
    if (events_.size() == kMostScriptEvents) {
      overflowed_ = true;
      return;
    }
    events_.push_back(ScriptEvent{nowUs_ + delayUs, line_, std::move(action)});
  }

  std::optional<ScriptError> readKey(Arguments arguments) {
    if (arguments.size() != 1) return fail("key needs one key name, such as Enter or p");
    const std::optional<KeyStroke> stroke = keyNamed(arguments[0]);
    if (!stroke) return fail("no key is named \"" + excerptOf(arguments[0]) + "\"");
    add(*stroke);
    return std::nullopt;
  }

  std::optional<ScriptError> readText(std::string_view text) {
    if (text.empty()) return fail("text needs the characters to type");
    for (char c : text) {
      if (!isPrintable(c)) return fail("text can type only printable ASCII characters");
    }
    // The check above leaves only printable ASCII, for which strokeOfCharacter is relied on to
    // give a stroke. All strokes get the same time, and the stable sort keeps them in typing
    // order.
    for (char c : text) add(*strokeOfCharacter(static_cast<unsigned char>(c)));
    return std::nullopt;
  }

  std::optional<ScriptError> readMove(Arguments arguments) {
    if (arguments.size() != 2) return fail("move needs two numbers, X and Y");
    const std::optional<PointerMove> move = readPoint(arguments[0], arguments[1]);
    if (!move) return fail("move needs two whole numbers, X and Y");
    add(*move);
    return std::nullopt;
  }

  std::optional<ScriptError> readButton(Arguments arguments, std::string_view command, bool down) {
    if (arguments.size() != 1) return fail(std::string(command) + " needs left or right");
    const std::optional<std::uint16_t> button = parseButton(arguments[0]);
    if (!button) return fail(std::string(command) + " needs left or right");
    add(ButtonChange{*button, down});
    return std::nullopt;
  }

  std::optional<ScriptError> readClick(Arguments arguments) {
    if (arguments.size() != 1 && arguments.size() != 3)
      return fail("click needs left or right, and may give X and Y");
    const std::optional<std::uint16_t> button = parseButton(arguments[0]);
    if (!button) return fail("click needs left or right, and may give X and Y");
    if (arguments.size() == 3) {
      const std::optional<PointerMove> move = readPoint(arguments[1], arguments[2]);
      if (!move) return fail("click needs two whole numbers for X and Y");
      // The move goes in before the press at the same time, so the button goes down at the new
      // place.
      add(*move);
    }
    add(ButtonChange{*button, true});
    // The clock itself is kept in bounds by readWait; only the release, stamped ahead of it, can
    // pass the limit.
    if (nowUs_ + kClickHoldUs > kLongestScriptUs) return fail("the script runs too long");
    add(ButtonChange{*button, false}, kClickHoldUs);
    return std::nullopt;
  }

  std::optional<ScriptError> readWait(Arguments arguments) {
    if (arguments.size() != 1) return fail("wait needs a number of seconds");
    const std::optional<std::int64_t> us = parseSeconds(arguments[0]);
    if (!us) return fail("wait needs a number of seconds, such as 2 or 0.25");
    // The clock never exceeds the limit, so the difference is not negative, and a wait that ends
    // exactly on the limit is still taken.
    if (*us > kLongestScriptUs - nowUs_) return fail("the script runs too long");
    nowUs_ += *us;
    return std::nullopt;
  }

  std::optional<ScriptError> readDump(std::string_view path) {
    // Only the outer blanks go: "dump my shot.png" writes to "my shot.png".
    path = trimBlanks(path);
    if (path.empty()) return fail("dump needs a file name");
    const std::optional<DumpFormat> format = dumpFormatOf(path);
    if (!format) return fail("dump writes only .pgm or .png files");
    add(ScreenDump{std::string(path), *format});
    return std::nullopt;
  }

  std::optional<PointerMove> readPoint(std::string_view xText, std::string_view yText) const {
    const std::optional<int> x = parseCoordinate(xText);
    const std::optional<int> y = parseCoordinate(yText);
    if (!x || !y) return std::nullopt;
    return PointerMove{*x, *y};
  }

  int line_ = 0;
  // Moved forward by readWait alone, and always between 0 and kLongestScriptUs.
  std::int64_t nowUs_ = 0;
  std::vector<ScriptEvent> events_;
  bool overflowed_ = false;
};

}  // namespace

std::optional<KeyStroke> keyNamed(std::string_view name) {
  // A single character stands for itself with its case kept, so p and P give different strokes.
  // The names in the table have two characters or more, so none is hidden by this branch; a blank
  // must be written as Space.
  if (name.size() == 1) {
    if (!isPrintable(name[0]) || name[0] == ' ') return std::nullopt;
    return KeyStroke{static_cast<std::uint8_t>(name[0]), 0};
  }
  for (const ScriptKey& key : kScriptKeys) {
    if (sameIgnoringCase(name, key.name)) return key.stroke;
  }
  return std::nullopt;
}

std::optional<std::int64_t> parseSeconds(std::string_view text) {
  constexpr std::int64_t kMicrosecondsPerSecond = 1000000;
  constexpr std::size_t kLongestWholePart = 10;
  const std::size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  const std::string_view fraction =
      dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  // One side of the point may be missing, so "5." and ".5" are numbers, but "." alone is not. A
  // sign or a second point fails the digit check below.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  auto allDigits = [](std::string_view digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!allDigits(whole) || !allDigits(fraction)) return std::nullopt;

  std::string_view significant = whole;
  while (significant.size() > 1 && significant.front() == '0') significant.remove_prefix(1);
  // Leading zeros are already gone, so they do not count. Ten digits times a million stay below
  // 10^16, far inside 64 bits; the exact limit is checked at the end.
  if (significant.size() > kLongestWholePart) return std::nullopt;
  std::int64_t us = 0;
  for (char c : significant) us = us * 10 + (c - '0');
  us *= kMicrosecondsPerSecond;

  // Each decimal adds its digit times its place: "0.25" gives 2 * 100000 + 5 * 10000 = 250000. The
  // loop ends after six decimals, when place reaches 0.
  std::int64_t place = kMicrosecondsPerSecond / 10;
  for (std::size_t i = 0; i < fraction.size() && place > 0; ++i, place /= 10)
    us += (fraction[i] - '0') * place;
  // The seventh decimal alone decides the rounding, and the carry may reach the whole seconds:
  // "1.9999995" gives 1999999 + 1 = 2000000.
  if (fraction.size() > 6 && fraction[6] >= '5') ++us;
  if (us > kLongestScriptUs) return std::nullopt;
  return us;
}

std::span<const std::string_view> keyNames() {
  return kScriptKeyNames;
}

struct ScriptParser::State {
  ScriptReader reader;
  std::string partialLine;  // the line whose end has not come yet
  // Counts the lines handed to the reader, so the line still being gathered is this plus one, as
  // refuse reports it.
  int lineNumber = 0;
  std::size_t taken = 0;
  std::optional<ScriptError> error;

  void readLine(std::string_view line) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    error = reader.readLine(line, lineNumber);
    if (!error && reader.overflowed()) {
      error = ScriptError{lineNumber, "the script gives more than " +
                                          std::to_string(kMostScriptEvents) +
                                          " events: no script needs that many"};
    }
  }
  void refuse(std::string message) { error = ScriptError{lineNumber + 1, std::move(message)}; }
};

ScriptParser::ScriptParser() : state_(std::make_unique<State>()) {}
// Defined here, where State is complete, because the unique_ptr's deleter needs the full type.
ScriptParser::~ScriptParser() = default;

bool ScriptParser::take(std::string_view piece) {
  State& s = *state_;
  if (s.error) return false;
  // One byte past the limit is enough to know the text goes on past it.
  const bool tooLong = piece.size() > kLongestScriptText - s.taken;
  // Cut now but refused only after the loop, so a malformed line within the limit is the error
  // reported. As taken never passes the limit, the unsigned subtraction cannot wrap.
  if (tooLong) piece = piece.substr(0, kLongestScriptText - s.taken);
  s.taken += piece.size();
  while (!piece.empty()) {
    const std::size_t end = piece.find('\n');
    const std::string_view part = piece.substr(0, end);
    // A CR before the line end is no character of the line.
    const std::string_view tail = part.empty() ? std::string_view(s.partialLine) : part;
    // Allows one more byte for a CR: 16384 characters and a CR make 16385, which passes. When a
    // piece starts with the line feed, the CR came with an earlier piece and is found at the end
    // of partialLine.
    const std::size_t endingCr = !tail.empty() && tail.back() == '\r' ? 1 : 0;
    if (s.partialLine.size() + part.size() > kLongestScriptLine + endingCr) {
      s.refuse("longer than " + std::to_string(kLongestScriptLine) +
               " characters: no command needs that many");
      return false;
    }
    if (end == std::string_view::npos) {
      s.partialLine.append(part);
      break;
    }
    piece.remove_prefix(end + 1);
    // A line that lies whole in this piece is read in place, without a copy; one split over pieces
    // is joined first.
    if (s.partialLine.empty()) {
      s.readLine(part);
    } else {
      s.partialLine.append(part);
      s.readLine(s.partialLine);
      s.partialLine.clear();
    }
    if (s.error) return false;
  }
  if (tooLong) {
    s.refuse("the script goes on past " + std::to_string(kLongestScriptText >> 20) +
             " MiB: no script needs that much");
    return false;
  }
  return true;
}

ScriptParseResult ScriptParser::finish() {
  State& s = *state_;
  if (!s.error && !s.partialLine.empty()) s.readLine(s.partialLine);  // no line end after it
  // Any events read before the error are not handed out: the result holds a whole script or an
  // error.
  if (s.error) return ScriptParseResult{std::nullopt, std::move(*s.error)};
  return ScriptParseResult{s.reader.finish(), {}};
}

ScriptParseResult parseScript(std::string_view text) {
  ScriptParser parser;
  // The returned false can be ignored, because the error stays in the parser and finish reports
  // it.
  parser.take(text);
  return parser.finish();
}

}  // namespace platform::headless

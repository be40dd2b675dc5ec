// The command line of the program: options and the DOS command tail, parsed into plain values.
#include "launcher/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

#include "platform/message_excerpt.h"

namespace launcher {
namespace {

// Of 64 bits, because a time of day does not fit in 32: 23:59:59 is 86,399,000,000 microseconds.
constexpr std::int64_t kMicrosecondsPerSecond = 1000000;
// Used by both the check of --scale and its error message, so the two agree.
constexpr int kLargestScale = 16;

// A value handler returns an error message, or nothing when the value is good.
using ValueHandler = std::function<std::optional<std::string>(LaunchOptions&, std::string_view)>;

// Where --help lists an option.
enum class OptionGroup { Game, Window, Replay, Headless, Information };

// One row of the option table. readOption uses it to decide whether a value belongs to the option,
// parseCommandLine calls `apply` to store the value, and usageText prints the remaining fields.
struct OptionRule {
  std::string_view name;      // without the leading "--"
  std::string_view argument;  // as --help names it ("FILE"); empty: the option takes none
  OptionGroup group;
  std::string_view help;  // its lines in --help, one line end after each but the last
  ValueHandler apply;
  // The value may be given as "--name=value" and may be left out (`argument` is "[=VALUE]").
  bool optionalValue = false;
  // True when the next word may be used up as the value. An optional value must be joined with
  // "=": in "--records reset" the second word falls into the command tail, which parseCommandLine
  // then refuses.
  bool takesValue() const { return !argument.empty() && !optionalValue; }
};

// Reads decimal digits and nothing else, with no value for empty text, a sign, trailing characters
// or a number too large for the type. Leading zeros are accepted.
template <typename Number>
std::optional<Number> wholeNumber(std::string_view text) {
  Number value{};
  // from_chars would take a minus sign for a signed type, so the first character must be a digit.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number that stops early, as in "12x", is no error to from_chars; comparing `end` with the
  // end of the text catches it.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// One or two digits with a value below `limit`, so "7" is a good hour and "24" is not.
std::optional<int> clockField(std::string_view text, int limit) {
  if (text.empty() || text.size() > 2) return std::nullopt;
  const std::optional<int> value = wholeNumber<int>(text);
  if (!value || *value >= limit) return std::nullopt;
  return value;
}

// Microseconds since midnight. "12:30:05" gives 12 * 60 + 30 = 750 minutes, then 45005 seconds,
// then 45,005,000,000.
std::optional<std::int64_t> parseClock(std::string_view text) {
  const std::size_t first = text.find(':');
  // Without a first colon the second counts as missing too, so the one test below covers both. A
  // third colon stays in the seconds field, where clockField refuses it.
  const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::optional<int> hours = clockField(text.substr(0, first), 24);
  const std::optional<int> minutes = clockField(text.substr(first + 1, second - first - 1), 60);
  const std::optional<int> seconds = clockField(text.substr(second + 1), 60);
  if (!hours || !minutes || !seconds) return std::nullopt;
  return ((*hours * 60LL + *minutes) * 60 + *seconds) * kMicrosecondsPerSecond;
}

// Starts with no mode accepted and switches on each one named; order and repeats make no
// difference. "none" is good only as the whole text, so "vga,none" is refused.
std::optional<platform::AcceptedModes> parseAdapters(std::string_view text) {
  if (text == "none") return platform::AcceptedModes{false, false, false};
  platform::AcceptedModes modes{false, false, false};
  while (true) {
    const std::size_t comma = text.find(',');
    // Without a comma this takes all the text that is left. Empty text or a comma at the end, as
    // in "vga,", gives an empty name, which matches no mode and is refused.
    const std::string_view name = text.substr(0, comma);
    if (name == "vga") {
      modes.vga = true;
    } else if (name == "ega") {
      modes.ega = true;
    } else if (name == "cga") {
      modes.cga = true;
    } else {
      return std::nullopt;
    }
    if (comma == std::string_view::npos) return modes;
    text.remove_prefix(comma + 1);
  }
}

// An argument as a message quotes it: its first 40 characters, printable. Appended piece by
// piece: g++ 12 warns falsely (-Wrestrict) on "'" + std::string + "'".
std::string quote(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(platform::excerptOf(text));
  quoted.push_back('\'');
  return quoted;
}

// The handlers store the value before they call this. That does no harm, since on an error
// parseCommandLine returns a fresh result without the options read so far.
std::optional<std::string> needsText(std::string_view option, std::string_view value) {
  if (value.empty()) return "option '--" + std::string(option) + "' needs a non-empty argument";
  return std::nullopt;
}

// In the order --help lists them.
const std::array<OptionRule, 19>& optionRules() {
  using G = OptionGroup;
  // Built at the first call and kept until the program ends, so the pointers findRule gives out
  // stay good. The size is written out here and in the return type: a new option must raise both,
  // and a number too high would leave a blank rule at the end.
  static const std::array<OptionRule, 19> rules{{
      {"data-dir", "DIR", G::Game,
       "the folder of zr.def and zr.tmp, created when missing\n(default: the current directory)",
       [](LaunchOptions& o, std::string_view v) {
         o.dataDirectory = std::filesystem::path(v);
         o.dataDirectoryGiven = true;
         // Of --data-dir and --xdg-data-dir, the one given later decides this flag.
         o.xdgDataDirectory = false;
         return needsText("data-dir", v);
       }},
      {"xdg-data-dir", "", G::Game,
       "the data folder is $XDG_DATA_HOME/karnolith, or else\n~/.local/share/karnolith (the menu "
       "entry uses it)",
       [](LaunchOptions& o, std::string_view) -> std::optional<std::string> {
         o.xdgDataDirectory = true;
         return std::nullopt;
       }},
      {"seed", "N", G::Game, "seed the random generator with the whole number N",
       [](LaunchOptions& o, std::string_view v) -> std::optional<std::string> {
         // An empty seed afterwards is the sign of a bad value. Zero is a good seed, so the test
         // must be on the optional and not on the number.
         o.seed = wholeNumber<std::uint64_t>(v);
         if (!o.seed)
           return "invalid seed " + quote(v) + ": give a whole number from 0 to " +
                  std::to_string(UINT64_MAX);
         return std::nullopt;
       }},
      {"clock", "HH:MM:SS", G::Game, "the time of day at launch (headless default 12:00:00)",
       [](LaunchOptions& o, std::string_view v) -> std::optional<std::string> {
         // Midnight is stored as 0, which differs from having no clock at all.
         o.clockMicrosecondsSinceMidnight = parseClock(v);
         if (!o.clockMicrosecondsSinceMidnight)
           return "invalid clock " + quote(v) + ": give a time of day as HH:MM:SS";
         return std::nullopt;
       }},
      {"adapters", "LIST", G::Game,
       "the graphics modes the display accepts, a comma list\nof vga, ega, cga, or none (default "
       "vga,ega,cga)",
       [](LaunchOptions& o, std::string_view v) -> std::optional<std::string> {
         const std::optional<platform::AcceptedModes> modes = parseAdapters(v);
         if (!modes)
           return "invalid adapters " + quote(v) + ": give a comma list of vga, ega, cga, or none";
         // Replaces the whole set, so when --adapters is given twice the last list counts and the
         // two are not joined.
         o.adapters = *modes;
         return std::nullopt;
       }},
      {"no-mouse-driver", "", G::Game, "run with no mouse driver installed",
       [](LaunchOptions& o, std::string_view) -> std::optional<std::string> {
         o.mouseDriver = false;
         return std::nullopt;
       }},
      {"records-file", "FILE", G::Game,
       "keep the records of games won and lost in FILE\n(headless runs keep none without it)",
       [](LaunchOptions& o, std::string_view v) {
         o.recordsPath = std::string(v);
         return needsText("records-file", v);
       }},
      {"trace", "FILE", G::Game, "write the mode changes, beeps and the end to FILE",
       [](LaunchOptions& o, std::string_view v) {
         o.tracePath = std::string(v);
         return needsText("trace", v);
       }},
      {"scale", "N", G::Window,
       "the window's first size as N times 640 x 480; with\n--gif, each pixel as N x N (default 1)",
       [](LaunchOptions& o, std::string_view v) -> std::optional<std::string> {
         // 0 is refused here, since in LaunchOptions it means that no scale was asked for and the
         // window picks.
         const std::optional<int> scale = wholeNumber<int>(v);
         if (!scale || *scale < 1 || *scale > kLargestScale)
           return "invalid scale " + quote(v) + ": give a whole number from 1 to " +
                  std::to_string(kLargestScale);
         o.scale = *scale;
         return std::nullopt;
       }},
      {"fullscreen", "", G::Window, "start in full screen (Alt+Enter switches)",
       [](LaunchOptions& o, std::string_view) -> std::optional<std::string> {
         o.fullscreen = true;
         return std::nullopt;
       }},
      {"record", "FILE", G::Window,
       "write the session's input to FILE as a script that\nreplays the game headless (its first "
       "line says how)",
       [](LaunchOptions& o, std::string_view v) {
         o.recordPath = std::string(v);
         return needsText("record", v);
       }},
      {"replay", "FILE", G::Replay,
       "play the recording FILE in the window at its own pace\n(Space pauses, Right steps to the "
       "next input, + and -\nchange the speed, Home starts again, Esc leaves)",
       [](LaunchOptions& o, std::string_view v) {
         o.replayPath = std::string(v);
         return needsText("replay", v);
       }},
      {"gif", "FILE", G::Replay,
       "no window: write the replay as an animated GIF to FILE\n(a picture that stays longer "
       "than 2 s stays 2 s)",
       [](LaunchOptions& o, std::string_view v) {
         o.gifPath = std::string(v);
         return needsText("gif", v);
       }},
      {"replay-dir", "DIR", G::Replay,
       "the replayed game's files go to DIR, a new or empty\nfolder, kept afterwards (default: a "
       "temporary folder)",
       [](LaunchOptions& o, std::string_view v) {
         o.replayFolder = std::filesystem::path(v);
         return needsText("replay-dir", v);
       }},
      {"headless", "", G::Headless, "no window and no sound: a script plays the virtual PC",
       [](LaunchOptions& o, std::string_view) -> std::optional<std::string> {
         o.headless = true;
         return std::nullopt;
       }},
      {"script", "FILE", G::Headless, "the script of a headless run ('-': standard input)",
       [](LaunchOptions& o, std::string_view v) {
         o.scriptPath = std::string(v);
         return needsText("script", v);
       }},
      {"records", "[=reset]", G::Information,
       "print the records of games won and lost and exit;\n=reset clears them, once confirmed",
       [](LaunchOptions& o, std::string_view v) -> std::optional<std::string> {
         // Both "--records" and "--records=" arrive as empty text, so both show the records.
         if (v.empty()) {
           o.recordsCommand = LaunchOptions::RecordsCommand::Show;
         } else if (v == "reset") {
           o.recordsCommand = LaunchOptions::RecordsCommand::Reset;
         } else {
           return "invalid records command " + quote(v) + ": give --records or --records=reset";
         }
         return std::nullopt;
       },
       true},
      // Handled before the rules are looked up; listed so that they are known options.
      {"help", "", G::Information, "show this help and exit", nullptr},
      {"version", "", G::Information, "show the version and exit", nullptr},
  }};
  return rules;
}

// Only the full name matches; shortened options are unknown. The result points into the static
// table, or is null.
const OptionRule* findRule(std::string_view name) {
  for (const OptionRule& rule : optionRules()) {
    if (rule.name == name) return &rule;
  }
  return nullptr;
}

// Starts from a new CommandLine, so a caller that gets an error sees default options and not a
// half-filled set.
CommandLine usageError(std::string message) {
  CommandLine result;
  result.action = LaunchAction::UsageError;
  result.error = std::move(message);
  return result;
}

// The options must make sense together.
std::optional<std::string> checkTogether(const LaunchOptions& options) {
  // These checks run after all the options are read, so their order on the command line does not
  // matter. Only the first conflict is reported.
  if (options.headless && !options.scriptPath) return "--headless needs --script FILE";
  if (!options.headless && options.scriptPath) return "--script works only with --headless";
  if (options.headless && options.recordPath)
    return "--record works only with the window: a headless run is played from its script";
  // Without a recording, the options that shape a replay have nothing to work on; everything after
  // this block concerns --replay alone.
  if (!options.replayPath) {
    if (options.gifPath) return "--gif needs --replay FILE: the GIF shows a recording";
    if (options.replayFolder) return "--replay-dir works only with --replay";
    return std::nullopt;
  }
  if (options.headless)
    return "--replay plays a recording in the window, or without one with --gif; a headless "
           "run takes --script";
  if (options.recordPath) return "--record and --replay do not go together";
  // A default value to compare with: an --adapters list that equals the default set passes, and
  // one that differs is refused.
  const platform::AcceptedModes everyMode;
  if (options.seed || options.clockMicrosecondsSinceMidnight || !options.mouseDriver ||
      options.adapters.vga != everyMode.vga || options.adapters.ega != everyMode.ega ||
      options.adapters.cga != everyMode.cga || !options.commandTail.empty())
    return "--replay takes the seed, the clock, the adapters, the mouse driver and the tail "
           "from the recording";
  return std::nullopt;
}

// The options end at "--" (passed over) or at the first word that is no option, which
// begins the command tail.
bool optionsEndAt(std::span<const std::string_view> arguments, std::size_t& next) {
  // Must come first, as the word at `next` may be read only when there is one.
  if (next == arguments.size()) return true;
  const std::string_view word = arguments[next];
  if (word == "--") {
    ++next;
    return true;
  }
  // An empty word or a single "-" begins the tail. Any other word with a leading dash goes to
  // readOption, which can therefore count on at least two characters.
  return word.size() < 2 || word.front() != '-';
}

// One option as given: its rule, its name and its value ("--name=value", or the next word
// when it takes one); or, in `error`, what is wrong with it.
struct GivenOption {
  // Set whenever `error` is empty. The name and the value are views into the arguments and copy
  // nothing.
  const OptionRule* rule = nullptr;
  std::string_view name;
  std::optional<std::string_view> value;
  std::string error;
};

// Leaves the rule null, so callers must look at `error` before they use the rule.
GivenOption failedOption(std::string message) {
  GivenOption option;
  option.error = std::move(message);
  return option;
}

// Reads the option word at arguments[next] and moves `next` past it, and past the word it
// takes as its value.
GivenOption readOption(std::span<const std::string_view> arguments, std::size_t& next) {
  // Call this only after optionsEndAt has returned false; that makes sure of the word here and of
  // the second character read below.
  const std::string_view word = arguments[next++];
  // There are no short options: "-x" is refused here.
  if (word[1] != '-') return failedOption("unrecognized option " + quote(word));

  GivenOption option;
  const std::string_view body = word.substr(2);
  // Only the first "=" divides the word: "--trace=a=b" has the name "trace" and the value "a=b".
  const std::size_t equals = body.find('=');
  option.name = body.substr(0, equals);
  option.rule = findRule(option.name);
  const std::string_view name = option.name;
  if (!option.rule) return failedOption("unrecognized option " + quote(word));
  // "--trace=" has a value that is empty, while "--trace" has none yet and goes on to take the
  // next word.
  if (equals != std::string_view::npos) option.value = body.substr(equals + 1);

  if (!option.rule->takesValue()) {
    // A plain switch refuses even an empty value, so "--headless=" is an error.
    if (option.value && !option.rule->optionalValue)
      return failedOption("option " + quote("--" + std::string(name)) +
                          " doesn't allow an argument");
  } else if (!option.value) {
    if (next == arguments.size())
      return failedOption("option " + quote("--" + std::string(name)) + " requires an argument");
    // The next word is taken whatever it looks like: this lets "--script -" work, and "--trace
    // --seed" writes to a file named "--seed".
    option.value = arguments[next++];
  }
  return option;
}

}  // namespace

// Empty words still add their blank: "", "" and "c" join to two blanks and "c", and the last step
// leaves "c".
std::string commandTailOf(std::span<const std::string_view> words) {
  std::string tail;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) tail += ' ';
    tail += words[i];
  }
  // When the tail is empty or all blanks, nothing is found and npos as the count erases
  // everything.
  tail.erase(0, tail.find_first_not_of(' '));
  return tail;
}

// Reads the options one by one, each changing the result as it is met, so a repeated option
// replaces its earlier value. Then come the tail and the checks that need the whole set. The first
// error ends the reading.
CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine result;
  // --help or --version, once met: what follows is only checked for options it does not know
  // and for their arguments.
  std::optional<LaunchAction> information;
  // The shared position in the arguments: optionsEndAt and readOption both move it, and at the end
  // it marks where the tail begins.
  std::size_t next = 0;
  while (!optionsEndAt(arguments, next)) {
    const GivenOption option = readOption(arguments, next);
    if (!option.error.empty()) return usageError(option.error);
    // "--help --seed x" still shows the help, since the bad seed is never applied, but an unknown
    // option after --help is an error.
    if (information) continue;
    // Must be caught before `apply` is called: these two rules have no handler, and calling an
    // empty std::function throws.
    if (option.name == "help" || option.name == "version") {
      information = option.name == "help" ? LaunchAction::ShowHelp : LaunchAction::ShowVersion;
      continue;
    }
    // A missing value is passed as empty text; the handlers of plain switches ignore it.
    if (std::optional<std::string> error =
            option.rule->apply(result.options, option.value.value_or("")))
      return usageError(std::move(*error));
  }
  // Returns before the tail and the joint checks, so "--help --gif FILE" is no error although
  // --replay is missing.
  if (information) {
    result.action = *information;
    return result;
  }
  result.options.commandTail = commandTailOf(arguments.subspan(next));
  // The records commands skip checkTogether, so game options given with them are not compared with
  // each other.
  if (result.options.recordsCommand) {  // no game is played
    if (!result.options.commandTail.empty())
      return usageError("--records takes no words after it (--records=reset clears the records)");
    return result;
  }
  if (std::optional<std::string> error = checkTogether(result.options))
    return usageError(std::move(*error));
  return result;
}

// Null and empty values count as missing. With XDG_DATA_HOME set to "data", a relative path, the
// folder is taken from HOME instead.
std::optional<std::filesystem::path> xdgDataFolder(const char* xdgDataHome, const char* home) {
  // A relative XDG_DATA_HOME is not valid and is ignored, as the XDG base directories say.
  if (xdgDataHome && *xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
    return std::filesystem::path(xdgDataHome) / "karnolith";
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / "karnolith";
  return std::nullopt;
}

// Goes through the whole table once for each group, so options appear by group and, within it, in
// table order. A rule whose group is missing from kGroups would not be listed.
std::string usageText() {
  // The heading above each group of options, each group after a blank line.
  constexpr std::array<std::pair<OptionGroup, std::string_view>, 5> kGroups{{
      {OptionGroup::Game, ""},
      {OptionGroup::Window, "The window:\n"},
      {OptionGroup::Replay, "Replays of a recording (--record FILE):\n"},
      {OptionGroup::Headless, "Without a window:\n"},
      {OptionGroup::Information, ""},
  }};
  // The width of the option column: "  --seed N" has 10 characters and is padded to 25 before its
  // description.
  constexpr std::size_t kDescriptionColumn = 25;
  std::string text =
      "Usage: karnolith [OPTION]... [--] [TAIL WORD]...\n"
      "Play Karnolith, the mine-field puzzle: find the gold bars, avoid the mines.\n"
      "\n"
      "The words after the options are the DOS command tail: a first letter C, E or V\n"
      "forces the CGA, EGA or VGA screen, a last letter N plays without the mouse.\n";
  for (const auto& [group, heading] : kGroups) {
    text += "\n";
    text += heading;
    for (const OptionRule& rule : optionRules()) {
      if (rule.group != group) continue;
      std::string line = "  --" + std::string(rule.name);
      // "[=reset]" brings its own "=" and is joined to the name, as the user must type it; a
      // required argument follows a blank.
      if (!rule.argument.empty())
        line += (rule.optionalValue ? "" : " ") + std::string(rule.argument);
      std::string_view help = rule.help;
      for (bool first = true; !help.empty(); first = false) {
        const std::size_t end = help.find('\n');
        if (!first) line.clear();
        // A name that fills the column still gets one blank after it. For later lines of the
        // description the text was cleared, so 25 blanks line them up under the first.
        line.resize(std::max(line.size() + 1, kDescriptionColumn), ' ');
        line += help.substr(0, end);
        text += line + "\n";
        // After the last line there is no line end to skip; removing all that is left ends the
        // loop.
        help.remove_prefix(end == std::string_view::npos ? help.size() : end + 1);
      }
    }
  }
  return text +
         "\n"
         "Exit status: 0 when the game ended itself, 1 when it could not run, 2 for a bad\n"
         "command line or script, 3 when a headless script ran out, 128 + N when signal N\n"
         "(HUP, INT, TERM) stopped it.\n"
         "The keys of every screen are in the manual: man 6 karnolith.\n";
}

std::string versionText() {
#ifdef KARNOLITH_VERSION
  // The macro must be a quoted string literal, because it is joined to its neighbours when
  // compiled.
  return "karnolith " KARNOLITH_VERSION "\n";
#else
  return "karnolith\n";
#endif
}

}  // namespace launcher

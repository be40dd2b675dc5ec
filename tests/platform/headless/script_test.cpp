// The input script: keys, times, the order of events and the errors with their line numbers.
#include "platform/headless/script.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/mouse_driver.h"

namespace platform::headless {
namespace {

// Uses EXPECT, not ASSERT, because a function that returns a value cannot leave through ASSERT. A
// failed parse is therefore recorded with its message and gives an empty Script, so the callers
// assert the event count before they index.
Script parsed(std::string_view text) {
  ScriptParseResult result = parseScript(text);
  EXPECT_TRUE(result.script) << result.error.describe();
  return result.script.value_or(Script{});
}

// A stroke is the character code and then the scan code. Keys without a character, such as the
// arrows and F1, have 0 first, while a single printable character has scan code 0. Names ignore
// case, as "enter" shows, but single characters keep theirs: "p" and "P" differ.
TEST(Script, KeyNamesGiveTheBiosKeyStrokes) {
  struct Case {
    std::string_view name;
    KeyStroke stroke;
  };
  const std::vector<Case> cases{
      {"Enter", {13, 28}},    {"Esc", {27, 1}},  {"Space", {32, 57}}, {"Tab", {9, 15}},
      {"Backspace", {8, 14}}, {"Up", {0, 72}},   {"Down", {0, 80}},   {"Left", {0, 75}},
      {"Right", {0, 77}},     {"Home", {0, 71}}, {"End", {0, 79}},    {"PgUp", {0, 73}},
      {"PgDn", {0, 81}},      {"Ins", {0, 82}},  {"Del", {0, 83}},    {"F1", {0, 59}},
      {"F10", {0, 68}},       {"F11", {0, 133}}, {"F12", {0, 134}},   {"p", {'p', 0}},
      {"P", {'P', 0}},        {"8", {'8', 0}},   {"?", {'?', 0}},     {"#", {'#', 0}},
      {"enter", {13, 28}},
  };
  for (const Case& c : cases) EXPECT_EQ(keyNamed(c.name), c.stroke) << c.name;
  // Refused: no name, function keys outside F1 to F12, an unknown word, two characters, and single
  // bytes outside printable ASCII.
  for (std::string_view bad : {"", "F13", "F0", "Return", "pp", "\x7f", "\xe9"})
    EXPECT_FALSE(keyNamed(bad)) << bad;
}

TEST(Script, WaitSecondsBecomeExactMicroseconds) {
  struct Case {
    std::string_view text;
    std::optional<std::int64_t> us;
  };
  const std::vector<Case> cases{
      {"0", 0},
      {"5", 5000000},
      {"0.1", 100000},
      {".25", 250000},
      {"2.", 2000000},
      {"0.000001", 1},
      {"0.0000004", 0},
      {"0.0000005", 1},
      {"1.9999995", 2000000},
      {"007.5", 7500000},
      {"1000000000", 1000000000LL * 1000000},
      {"1000000000.000001", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"1e3", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1,5", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseSeconds(c.text), c.us) << c.text;
}

TEST(Script, EventsStandAtTheScriptTimeOfTheirLine) {
  const Script script = parsed(
      "# a comment\n"
      "\n"
      "key Enter\n"
      "wait 1.5\n"
      "   # an indented comment\n"
      "text a b\r\n"
      "move 10 -20\n"
      "press left\n"
      "wait 0.25\n"
      "release left\n"
      "dump out/screen.PNG\n");
  // Must stop the test on a mismatch, since the checks below index up to event 7.
  ASSERT_EQ(script.events.size(), 8u);
  auto expect = [&](std::size_t i, std::int64_t us, int line, const ScriptAction& action) {
    EXPECT_EQ(script.events[i].timeUs, us) << i;
    EXPECT_EQ(script.events[i].line, line) << i;
    EXPECT_EQ(script.events[i].action, action) << i;
  };
  expect(0, 0, 3, KeyStroke{13, 28});
  expect(1, 1500000, 6, KeyStroke{'a', 0});
  expect(2, 1500000, 6, KeyStroke{32, 57});
  expect(3, 1500000, 6, KeyStroke{'b', 0});
  expect(4, 1500000, 7, PointerMove{10, -20});
  expect(5, 1500000, 8, ButtonChange{kLeftButton, true});
  expect(6, 1750000, 10, ButtonChange{kLeftButton, false});
  expect(7, 1750000, 11, ScreenDump{"out/screen.PNG", DumpFormat::Png});
}

// A click's release is put 100000 us after its press without moving the script's own time, so
// later lines can come before it. Events of equal time keep the order in which they were written.
TEST(Script, AClickReleasesATenthOfASecondLaterAmongTheEventsThatFollow) {
  const Script script = parsed(
      "click right 5 6\n"  // move, press at 0; release at 0.1
      "key x\n"            // still at 0
      "wait 0.05\n"
      "key y\n"  // 0.05, before the release
      "wait 0.05\n"
      "click left\n"  // 0.1: after the first release, which was written first
      "dump a.pgm\n");
  ASSERT_EQ(script.events.size(), 8u);
  // The second click names no position and so gives no move. Its release at 200000 comes after the
  // dump, although the script's last line stands at 100000.
  const std::vector<std::pair<std::int64_t, ScriptAction>> expected{
      {0, PointerMove{5, 6}},
      {0, ButtonChange{kRightButton, true}},
      {0, KeyStroke{'x', 0}},
      {50000, KeyStroke{'y', 0}},
      {100000, ButtonChange{kRightButton, false}},
      {100000, ButtonChange{kLeftButton, true}},
      {100000, ScreenDump{"a.pgm", DumpFormat::Pgm}},
      {200000, ButtonChange{kLeftButton, false}},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(script.events[i].timeUs, expected[i].first) << i;
    EXPECT_EQ(script.events[i].action, expected[i].second) << i;
  }
}

// Only one blank separates the command from its text. The second blank and the one before the line
// end are typed, so the four strokes are blank, h, i, blank.
TEST(Script, TextTypesEveryCharacterAfterTheBlankThatSeparates) {
  const Script script = parsed("text  hi \r\n");
  ASSERT_EQ(script.events.size(), 4u);
  EXPECT_EQ(script.events[0].action, ScriptAction(KeyStroke{32, 57}));
  EXPECT_EQ(script.events[2].action, ScriptAction(KeyStroke{'i', 0}));
  EXPECT_EQ(script.events[3].action, ScriptAction(KeyStroke{32, 57}));
}

TEST(Script, AMalformedLineIsAnErrorWithItsLineNumber) {
  struct Case {
    std::string_view text;
    int line;
  };
  const std::vector<Case> cases{
      {"jump 3", 1},
      {"key Enter\n\nkey", 3},
      {"key Enter Esc", 1},
      {"key F13", 1},
      {"text", 1},
      {"text caf\xc3\xa9", 1},
      {"text a\tb", 1},
      {"move 1", 1},
      {"move 1 2 3", 1},
      {"move x 2", 1},
      {"move 1 99999999", 1},
      {"press middle", 1},
      {"release", 1},
      {"click left 3", 1},
      {"click up 3 4", 1},
      {"wait", 1},
      {"wait soon", 1},
      {"wait -1", 1},
      {"# fine\nwait 1 2", 2},
      {"dump", 1},
      {"dump shot.bmp", 1},
      {"dump .png", 1},
      {"dump noextension", 1},
      {"wait 600000000\nwait 600000000", 2},
      {"wait 1000000000\nclick left", 2},
      {"key a\r\nkey b\r\nbogus\r\n", 3},
  };
  for (const Case& c : cases) {
    const ScriptParseResult result = parseScript(c.text);
    EXPECT_FALSE(result.script) << c.text;
    EXPECT_EQ(result.error.line, c.line) << c.text << ": " << result.error.describe();
    // A search from position 0 backwards can match only at the start, so this checks that the
    // message begins with the line number.
    EXPECT_EQ(result.error.describe().rfind("line " + std::to_string(c.line) + ": ", 0), 0u);
  }
}

TEST(Script, AnEmptyScriptHasNoEvents) {
  EXPECT_TRUE(parsed("").events.empty());
  EXPECT_TRUE(parsed("\n\n# nothing\n   \n").events.empty());
}

// Whatever bytes it is given, the parser answers with events or an error, and never more
// events than the text has characters.
TEST(Script, ArbitraryBytesNeverBreakTheParser) {
  // Pieces are joined without separators, so the texts mix valid, cut and run-together commands.
  // The NUL piece needs its explicit length, or the view would end before it.
  const std::string_view pieces[] = {
      "key ",   "text ",    "wait ", "click left ", "move ", "dump ",
      "press ", "1",        ".",     "-",           " ",     "\n",
      "\r",     "\t",       "#",     "F12",         "png",   std::string_view("\0", 1),
      "\xff",   "999999999"};
  // A fixed seed gives the same 2000 texts in each run, so a failure can be repeated.
  std::mt19937 random(12345);
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 30);
    for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
    const ScriptParseResult result = parseScript(text);
    if (result.script) {
      // Text gives one event a character, and a click gives at most three for a line of ten
      // characters or more.
      EXPECT_LE(result.script->events.size(), text.size());
    } else {
      EXPECT_GE(result.error.line, 1);
    }
  }
}

}  // namespace
}  // namespace platform::headless

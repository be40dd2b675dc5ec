// The script taken piece by piece as it is read: the same events as the whole text, and the
// limits of a line, of the text and of the events refused as soon as they are passed.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/script.h"

namespace platform::headless {
namespace {

// What a parse gave, comparable: each event's line and time, or the error.
std::string outcomeOf(const ScriptParseResult& result) {
  if (!result.script) return "error " + result.error.describe();
  std::string outcome;
  for (const ScriptEvent& event : result.script->events) {
    outcome += std::to_string(event.line) + "@" + std::to_string(event.timeUs) + ":" +
               std::to_string(event.action.index()) + " ";
  }
  return outcome;
}

TEST(ScriptPieces, AnySplitOfTheTextGivesTheWholeTextsEvents) {
  const std::string texts[] = {
      "key a\r\nwait 0.5\nclick left 3 4\n# note\n\ntext hi there\ndump s.png",
      "wait 1\nkey Enter\nbogus\nkey b\n",
      "move 1 2\r\n\r\nrelease right\r",
  };
  for (const std::string& text : texts) {
    const std::string whole = outcomeOf(parseScript(text));
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      ScriptParser parser;
      if (parser.take(std::string_view(text).substr(0, cut)))
        parser.take(std::string_view(text).substr(cut));
      EXPECT_EQ(outcomeOf(parser.finish()), whole) << "cut at " << cut << " of " << text;
    }
    ScriptParser byteByByte;
    for (char c : text) byteByByte.take(std::string_view(&c, 1));
    EXPECT_EQ(outcomeOf(byteByByte.finish()), whole) << text;
  }
}

TEST(ScriptPieces, AMalformedLineStopsTheReadingAtOnce) {
  ScriptParser parser;
  EXPECT_TRUE(parser.take("key a\nwa"));
  EXPECT_FALSE(parser.take("it soon\nkey b\n"));
  EXPECT_FALSE(parser.take("key c\n"));  // nothing more is read
  const ScriptParseResult result = parser.finish();
  ASSERT_FALSE(result.script);
  EXPECT_EQ(result.error.line, 2);
}

TEST(ScriptPieces, ALineLongerThanAnyCommandIsRefusedBeforeItsEnd) {
  const std::string longest = "# " + std::string(kLongestScriptLine - 2, 'x');
  EXPECT_TRUE(parseScript("key a\n" + longest + "\r\nkey b").script);
  EXPECT_TRUE(parseScript(longest).script);

  ScriptParser parser;
  EXPECT_TRUE(parser.take("key a\n" + longest));
  EXPECT_FALSE(parser.take("x"));  // one character more, and no line end in sight
  const ScriptParseResult result = parser.finish();
  ASSERT_FALSE(result.script);
  EXPECT_EQ(result.error.describe(),
            "line 2: longer than 16384 characters: no command needs that many");
  EXPECT_FALSE(parseScript(std::string(kLongestScriptLine + 1, '\0')).script);
}

TEST(ScriptPieces, TheTextAndTheEventsHaveTheirLimits) {
  // Lines that give no events, to the longest text, then one byte more.
  const std::string waits = [] {
    std::string text;
    while (text.size() + 7 <= kLongestScriptText) text += "wait 0\n";
    return text + std::string(kLongestScriptText - text.size(), '\n');
  }();
  EXPECT_TRUE(parseScript(waits).script);
  const ScriptParseResult tooLong = parseScript(waits + "k");
  ASSERT_FALSE(tooLong.script);
  EXPECT_NE(tooLong.error.message.find("goes on past 16 MiB"), std::string::npos);

  // Keys to the most events, then one more.
  const std::string line = "text " + std::string(1024, 'a') + "\n";
  std::string keys;
  for (std::size_t events = 0; events < kMostScriptEvents; events += 1024) keys += line;
  const ScriptParseResult most = parseScript(keys);
  ASSERT_TRUE(most.script) << most.error.describe();
  EXPECT_EQ(most.script->events.size(), kMostScriptEvents);
  const ScriptParseResult tooMany = parseScript(keys + "key b\n");
  ASSERT_FALSE(tooMany.script);
  EXPECT_EQ(tooMany.error.line, static_cast<int>(kMostScriptEvents / 1024 + 1));
  EXPECT_NE(tooMany.error.message.find("more than 1048576 events"), std::string::npos);
}

}  // namespace
}  // namespace platform::headless

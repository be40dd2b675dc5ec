// The first line of a recording: the command line that replays it, read back as the shell would.
#include "launcher/replay_header.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace launcher {
namespace {

// The words of a command line as the shell splits them: blanks, single quotes, backslashes.
std::vector<std::string> shellWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  // inWord is kept apart from the word's text, because '' is a word with no characters; testing
  // word for emptiness would lose it.
  bool inWord = false, quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    // Inside quotes a backslash or a blank is an ordinary character; the closing quote is the one
    // thing looked for.
    if (quoted) {
      if (c == '\'') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '\'') {
      // A quote opens or continues a word without ending it. Thus 'it'\''s' is a single word: it,
      // then the escaped quote, then s.
      quoted = inWord = true;
    } else if (c == '\\' && i + 1 < line.size()) {
      // The escaped character is taken as it is and skipped by the loop, so an escaped quote opens
      // nothing.
      word += line[++i];
      inWord = true;
    } else if (c == ' ') {
      // A run of blanks gives no empty words, as inWord is already false at the second blank.
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  // The last word has no blank after it to push it.
  if (inWord) words.push_back(word);
  return words;
}

// The options the header's first line gives back, after "# karnolith".
LaunchOptions replayOptionsOf(const std::string& header) {
  const std::string firstLine = header.substr(0, header.find('\n'));
  EXPECT_EQ(firstLine.rfind("# karnolith ", 0), 0u) << firstLine;
  // 12 is the length of "# karnolith ", checked on the line before.
  const std::vector<std::string> words = shellWords(firstLine.substr(12));
  // The views point into words, which has to stay alive and unchanged while the line is parsed.
  const std::vector<std::string_view> views(words.begin(), words.end());
  const CommandLine parsed = parseCommandLine(views);
  EXPECT_EQ(parsed.action, LaunchAction::Run) << parsed.error << "\n" << firstLine;
  return parsed.options;
}

// Writes a header from recorded options, splits it as a shell would and parses it with the real
// option parser, then compares the fields. The path recorded to has to come back as the script to
// play.
TEST(ReplayHeader, TheFirstLineReplaysTheRecordedRun) {
  struct Case {
    std::string tail;
    std::string recordPath;
    platform::AcceptedModes adapters;
    bool mouseDriver;
  };
  // Between them the tails and paths hold what a shell would alter: a trailing blank, two blanks
  // in a row, a quote, a star, a semicolon. "-x *" also has to stay a tail rather than be read as
  // an option.
  const std::vector<Case> cases{
      {"", "game.txt", {}, true},
      {"v n", "games/one.txt", {}, true},
      {"n ", "my game.txt", {true, false, true}, false},  // the mouse kept by the blank
      {"it's  C", "it's.txt", {false, false, false}, true},
      {"-x *", "/tmp/a;b", {}, true},
  };
  for (const Case& c : cases) {
    LaunchOptions recorded;
    recorded.recordPath = c.recordPath;
    recorded.commandTail = c.tail;
    recorded.adapters = c.adapters;
    recorded.mouseDriver = c.mouseDriver;
    recorded.scale = 2;
    // 13:04:05 and 999999 us. The header gives whole seconds, so the clock expected back is
    // 47045000000 us, with the fraction dropped and not rounded up.
    const std::int64_t clockUs = (13 * 3600 + 4 * 60 + 5) * 1000000LL + 999999;
    const std::string header = replayHeader(recorded, 42, clockUs);
    const LaunchOptions replay = replayOptionsOf(header);
    EXPECT_TRUE(replay.headless) << header;
    EXPECT_EQ(replay.scriptPath, c.recordPath) << header;
    EXPECT_EQ(replay.seed, 42u) << header;
    EXPECT_EQ(replay.clockMicrosecondsSinceMidnight, (13 * 3600 + 4 * 60 + 5) * 1000000LL);
    EXPECT_EQ(replay.commandTail, c.tail) << header;
    EXPECT_EQ(replay.adapters.vga, c.adapters.vga) << header;
    EXPECT_EQ(replay.adapters.ega, c.adapters.ega) << header;
    EXPECT_EQ(replay.adapters.cga, c.adapters.cga) << header;
    EXPECT_EQ(replay.mouseDriver, c.mouseDriver) << header;
    // Every line is a comment of the script.
    for (std::size_t at = 0; at < header.size(); at = header.find('\n', at) + 1)
      EXPECT_EQ(header[at], '#') << header;
  }
}

// Pins the exact text, since a round trip would also pass with needless quotes around each word.
TEST(ReplayHeader, PlainWordsStayPlain) {
  LaunchOptions recorded;
  recorded.recordPath = "game.txt";
  recorded.commandTail = "v n";
  const std::string header = replayHeader(recorded, 7, 0);
  EXPECT_EQ(header.substr(0, header.find('\n')),
            "# karnolith --headless --script game.txt --seed 7 --clock 00:00:00 -- v n");
  // The last microsecond of the day must not round up to 24:00:00.
  EXPECT_EQ(timeOfDayText(86399999999), "23:59:59");
  EXPECT_EQ(shellWord(""), "''");
}

}  // namespace
}  // namespace launcher

// A recording read back for a replay: the run of its first line, the files it started with,
// its input without dumps; a recording that does not fit is refused with its line and reason.
#include "launcher/recording.h"

#include <gtest/gtest.h>

#include "launcher/replay_header.h"
#include "launcher/start_files.h"

namespace launcher {
namespace {

// Checks how a recording's text is turned back into a run. The first test builds the text with the
// writers, replayHeader and startFilesLines, and passes it to parseRecording, so writer and reader
// have to agree; the tests after it use hand-written text for missing lists and refused input. The
// result holds either a recording or an error that opens with the line at fault. The last two
// tests take the base64 and shell quoting helpers through their own round trips.
TEST(Recording, TheFirstLineGivesTheRunAndTheCommentsTheFilesItStartedWith) {
  LaunchOptions recorded;
  recorded.recordPath = "my game.txt";
  recorded.adapters = platform::AcceptedModes{false, true, true};
  recorded.mouseDriver = false;
  recorded.commandTail = "e  n";
  // The second file holds 1003 bytes: a long run, then a NUL and a byte above 127, then a letter.
  // The braces build a string of two characters; a plain literal would end at the NUL and the hard
  // bytes would drop out of the test.
  const std::vector<StartFile> files{
      {"zr.def", "12 \r\n 16 \r\n"},
      {"zr.tmp", std::string(1000, '\x7f') + std::string{'\0', '\xff'} + "x"}};
  const std::string text = replayHeader(recorded, 23606, 6 * 3600000000LL) +
                           startFilesLines(files) + "wait 0.5\nkey p\ndump shot.png\nwait 1\n";
  const RecordingRead read = parseRecording(text);
  // ASSERT rather than EXPECT, because the next line dereferences the optional.
  ASSERT_TRUE(read.recording) << read.error;
  const RecordedGame& game = *read.recording;
  EXPECT_EQ(game.run.seed, 23606u);
  EXPECT_EQ(game.run.clockMicrosecondsSinceMidnight, 6 * 3600000000LL);
  EXPECT_FALSE(game.run.adapters.vga);
  EXPECT_TRUE(game.run.adapters.ega && game.run.adapters.cga);
  EXPECT_FALSE(game.run.mouseDriver);
  EXPECT_EQ(game.run.commandTail, "e  n");
  EXPECT_EQ(game.startFiles, files);
  // The dump is left out: a replay writes no file but the game's own.
  ASSERT_EQ(game.script.events.size(), 1u);
  // The key comes after "wait 0.5", so it falls at 500000 us. The closing "wait 1" adds no event
  // of its own, which is why the count above is one.
  EXPECT_EQ(game.script.events[0].timeUs, 500000);
}

// Two kinds of absence are kept apart: a header that states there were no files gives an empty
// list, while a recording without that statement gives no list at all. An ordinary note and a
// blank line before the first key are accepted.
TEST(Recording, ARecordingThatKeepsNoFilesSaysSoOrIsAnOlderOne) {
  const std::string header = "# karnolith --headless --script g.txt --seed 5 --clock 10:00:00\n";
  const RecordingRead none = parseRecording(header + startFilesLines({}) + "key p\n");
  ASSERT_TRUE(none.recording) << none.error;
  EXPECT_EQ(none.recording->startFiles, std::vector<StartFile>{});
  const RecordingRead older = parseRecording(header + "# a note\n\nkey p\n");
  ASSERT_TRUE(older.recording) << older.error;
  EXPECT_FALSE(older.recording->startFiles);
}

TEST(Recording, ARecordingThatDoesNotFitIsRefusedWithItsLine) {
  const std::string header = "# karnolith --seed 1\n";
  struct Case {
    std::string text;
    std::string error;
  };
  const std::vector<Case> cases{
      {"key p\n", "line 1: a recording opens with the command line that replays it"},
      {"", "line 1: a recording opens with the command line"},
      {"# karnolith --headless --script g.txt\nkey p\n",
       "line 1: the replay's command line gives no --seed"},
      {"# notes first\n# karnolith --clock 25:00:00 --seed 1\n",
       "line 2: the replay's command line: invalid clock '25:00:00'"},
      {"# karnolith --seed 1 'tail\n", "line 1: the replay's command line leaves a quote open"},
      {"# karnolith --help\n", "line 1: the replay's command line plays no game"},
      {header + "wait 1\nkey nosuchkey\n", "line 3: "},
      {header + "# started with: zr.def 5 bytes\n# zr.def MTIzNA==\n",
       "line 2: zr.def should hold 5 bytes, but its lines give 4"},
      {header + "# started with: zr.def 5 bytes\n# zr.def MTIz*A==\n",
       "line 3: a line of zr.def holds no base64 text"},
      {header + "# started with: zr.def 5 bytes\n# zr.def MTI\n",
       "line 2: zr.def should hold 5 bytes, but its lines are no base64 text"},
      {header + "# started with: passwd 5 bytes\n",
       "line 2: the files the game started with are given as"},
      {header + "# started with: zr.def 1 bytes, zr.def 1 bytes\n",
       "line 2: zr.def is listed twice"},
      {header + "# started with: no files\n# started with: no files\n",
       "line 3: a second list of the files the game started with"},
  };
  for (const Case& c : cases) {
    const RecordingRead read = parseRecording(c.text);
    EXPECT_FALSE(read.recording) << c.text;
    EXPECT_TRUE(read.error.starts_with(c.error)) << c.text << "\n  gives: " << read.error;
  }
}

TEST(Recording, Base64GoesThereAndBack) {
  // The lengths 0 to 3 go through each padding form. The last string is given its length because
  // it begins with a NUL.
  for (const std::string& bytes : {std::string(), std::string("a"), std::string("ab"),
                                   std::string("abc"), std::string("\x00\xff\x10\x80", 4)}) {
    EXPECT_EQ(bytesOfBase64(base64Of(bytes)), bytes);
  }
  EXPECT_EQ(base64Of("Man"), "TWFu");
  EXPECT_EQ(base64Of("Ma"), "TWE=");
  // In turn: a group cut short, a character after the padding, too much padding, padding before
  // the last group, and a character outside the alphabet.
  for (const char* bad : {"TWF", "TW=u", "T===", "TWE=TWE=", "TW!u"})
    EXPECT_FALSE(bytesOfBase64(bad)) << bad;
}

TEST(Recording, ShellWordsReadBackWhatShellWordWrites) {
  for (const std::string& word :
       std::vector<std::string>{"plain", "two words", "it's", "'", "", "a\\b", "$HOME"}) {
    // The neighbours x and y show that the word neither runs into them nor vanishes: an empty word
    // written without quotes would leave two words instead of three.
    const std::optional<std::vector<std::string>> words = shellWords("x " + shellWord(word) + " y");
    ASSERT_TRUE(words) << word;
    EXPECT_EQ(*words, (std::vector<std::string>{"x", word, "y"})) << word;
  }
}

}  // namespace
}  // namespace launcher

// The player's records: their text read and refused, a game added, what the player is told,
// the table, and the file kept whole or left alone.
#include "platform/game_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/records_file.h"
#include "support/test_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Outcome = GameResult::Outcome;

// Follows a game's result from the records text to the file on disk. Text is parsed into records
// or refused with a reason that names the line; a finished game yields new records, the changed
// entry and a note for the player; the file functions read, add the game and write back. The
// caller of the in-memory step has to keep the returned records for the next game. The four
// numbers of a board are rows, columns, mines and gold bars.
constexpr BoardSize kExpert{16, 30, 99, 10};
constexpr BoardSize kSmall{3, 6, 2, 1};

GameResult won(BoardSize board, int seconds, bool fromSavedGame = false, bool helped = false) {
  return GameResult{Outcome::Won, seconds, board, fromSavedGame, helped};
}
GameResult lost(BoardSize board, int seconds) {
  return GameResult{Outcome::Lost, seconds, board, false, false};
}

// Binary mode keeps the line ends as they are, so comparisons are of exact bytes. A file that
// cannot be opened gives an empty text.
std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(GameRecords, ATextIsReadWholeInTheBoardsOrder) {
  const RecordsRead read = parseRecords(
      "karnolith records 1\r\n"
      "# a note of the player's\n"
      "\n"
      "16 30 99 10 4 7 58\n"
      "  3\t6 2 1   0 2 -  \r\n");
  ASSERT_TRUE(read.records) << read.error;
  // The expert line comes first in the text but second here: records are put in the order of their
  // boards, whatever order they were written in.
  EXPECT_EQ(*read.records, (GameRecords{{kSmall, 0, 2, std::nullopt}, {kExpert, 4, 7, 58}}));
  // Written out, one line a board after the first line and the columns' names.
  EXPECT_EQ(recordsText(*read.records),
            "karnolith records 1\n"
            "# rows columns mines gold-bars won lost best-seconds (\"-\": none)\n"
            "3 6 2 1 0 2 -\n"
            "16 30 99 10 4 7 58\n");
  EXPECT_EQ(parseRecords(recordsText(*read.records)).records, read.records);
  EXPECT_EQ(parseRecords("").records, GameRecords{});
  EXPECT_EQ(parseRecords("karnolith records 1").records, GameRecords{});
}

TEST(GameRecords, ABadTextIsRefusedWithItsLine) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string first = "karnolith records 1\n";
  const Case cases[] = {
      {"zr.def\n14 16 35 10 1 1 5\n", "line 1: not a records file"},
      {"\n", "line 1: not a records file"},
      {first + "14 16 35 10 1 1\n", "line 2: a record has seven fields"},
      {first + "# fine\n14 16 35 10 1 1 5 9\n", "line 3: a record has seven fields"},
      {first + "0 16 35 10 1 1 5\n", "line 2: the rows '0' are not a whole number from 1 to"},
      {first + "14 16 -3 10 1 1 5\n", "line 2: the mines '-3' are not"},
      {first + "14 16 35 10 1 x1 5\n", "line 2: the games lost 'x1' are not"},
      {first + "14 16 35 10 99999999999 1 5\n", "line 2: the games won '99999999999' are not"},
      {first + "14 16 35 10 1 1 1:23\n", "line 2: the best time '1:23' is neither"},
      {first + "14 16 35 10 0 4 83\n", "line 2: a best time on a board with no game won"},
      {first + "14 16 35 10 1 1 -\n\n14 16 35 10 0 2 -\n", "line 4: the board of line 2 again"},
      {first + std::string("14 16 35 10 1 1 5\0", 18) + "\n", "line 2: the best time '5?'"},
  };
  for (const Case& c : cases) {
    const RecordsRead read = parseRecords(c.text);
    EXPECT_FALSE(read.records) << c.text;
    // Only the beginning is compared, so the rest of each message is left open.
    EXPECT_EQ(read.error.substr(0, c.error.size()), c.error) << read.error;
  }
}

TEST(GameRecords, OnlyAWinFromTheStartWithoutHelpSetsTheBestTime) {
  GameRecords records;
  auto add = [&records](const GameResult& result) {
    RecordedGame recorded = recordGame(records, result);
    // The new records feed the next step, so reordering the steps changes the expected counts and
    // best times.
    records = recorded.records;
    return std::pair{recorded.after, resultNote(result, recorded)};
  };
  struct Step {
    GameResult result;
    BoardRecord after;
    std::string note;
  };
  const std::string expert = "16 \u00d7 30, 99 mines, 10 gold bars";
  // Every win is counted, but not every win is timed: the one with help leaves the best empty, 83
  // sets it, and neither 90, a second 83 nor the 5 from a saved game replaces it. Minutes are not
  // turned into hours: 3725 = 62 * 60 + 5.
  const Step steps[] = {
      {lost(kExpert, 42),
       {kExpert, 0, 1, std::nullopt},
       "Lost after 0:42 \u2014 0 won, 1 lost for " + expert},
      {won(kExpert, 83, false, true),
       {kExpert, 1, 1, std::nullopt},
       "Won in 1:23 with help, not timed \u2014 no best time yet for " + expert},
      {won(kExpert, 83), {kExpert, 2, 1, 83}, "Won in 1:23 \u2014 a new best for " + expert},
      {won(kExpert, 90), {kExpert, 3, 1, 83}, "Won in 1:30 \u2014 best 1:23 for " + expert},
      {won(kExpert, 83), {kExpert, 4, 1, 83}, "Won in 1:23 \u2014 best 1:23 for " + expert},
      {won(kExpert, 5, true),
       {kExpert, 5, 1, 83},
       "Won from a saved game, not timed \u2014 best 1:23 for " + expert},
      {won(kExpert, 3725), {kExpert, 6, 1, 83}, "Won in 62:05 \u2014 best 1:23 for " + expert},
      {won(kExpert, 58), {kExpert, 7, 1, 58}, "Won in 0:58 \u2014 a new best for " + expert},
      {won(BoardSize{1, 6, 1, 1}, 9),
       {{1, 6, 1, 1}, 1, 0, 9},
       "Won in 0:09 \u2014 a new best for 1 \u00d7 6, 1 mine, 1 gold bar"},
  };
  for (const Step& step : steps) {
    const auto [after, note] = add(step.result);
    EXPECT_EQ(after, step.after) << step.note;
    EXPECT_EQ(note, step.note);
  }
  ASSERT_EQ(records.size(), 2u);  // in the boards' order
  EXPECT_EQ(records.front().board, (BoardSize{1, 6, 1, 1}));

  // A count that cannot grow stays as it is.
  const RecordedGame full = recordGame({{kSmall, INT_MAX, INT_MAX, 1}}, lost(kSmall, 1));
  EXPECT_EQ(full.after.lost, INT_MAX);
}

TEST(GameRecords, TheTableLinesUpItsColumns) {
  // With the multiplication sign taken as one column, though it is two bytes in UTF-8, both counts
  // of games won end at column 36.
  const GameRecords records{{kSmall, 0, 2, std::nullopt}, {kExpert, 12, 107, 58}};
  EXPECT_EQ(recordsTable(records),
            "Board                            Won  Lost  Best\n"
            "3 \u00d7 6, 2 mines, 1 gold bar         0     2     -\n"
            "16 \u00d7 30, 99 mines, 10 gold bars   12   107  0:58\n");
}

TEST(RecordsFile, KeepsTheRecordsWholeAndLeavesABadFileAsItIs) {
  const fs::path folder = testing_support::freshTestFolder("karnolith-records-");
  // Neither the folder nor the file exists yet, so the first recorded game has to make both.
  const fs::path path = folder / "not yet" / "records";
  EXPECT_EQ(readRecordsFile(path).records, GameRecords{});  // none yet
  const RecordedInFile first = recordGameInFile(path, won(kSmall, 7));
  EXPECT_EQ(first.note, "Won in 0:07 \u2014 a new best for 3 \u00d7 6, 2 mines, 1 gold bar");
  EXPECT_EQ(fileText(path), recordsText({{kSmall, 1, 0, 7}}));
  recordGameInFile(path, lost(kSmall, 3));
  EXPECT_EQ(readRecordsFile(path).records, (GameRecords{{kSmall, 1, 1, 7}}));

  // A file the program cannot read is never overwritten, and the game is not counted.
  const std::string bad = "karnolith records 1\n3 6 2 1 one 1 7\n";
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the next call reads it.
  std::ofstream(path, std::ios::binary) << bad;
  const RecordedInFile refused = recordGameInFile(path, won(kSmall, 5));
  EXPECT_FALSE(refused.note);
  EXPECT_NE(refused.error.find("line 2: the games won 'one'"), std::string::npos) << refused.error;
  EXPECT_NE(refused.error.find(path.string()), std::string::npos) << refused.error;
  EXPECT_EQ(fileText(path), bad);
  EXPECT_FALSE(readRecordsFile(path).records);
  // False means success here: the file that recording refused to touch now holds an empty set of
  // records.
  EXPECT_FALSE(clearRecordsFile(path)) << "clearing is the player's own choice";
  EXPECT_EQ(fileText(path), recordsText({}));

  // Where no folder can be made, nothing is written and the reason is given.
  std::ofstream(folder / "a file") << "x";
  // A plain file stands where a folder is needed, so no path below it can exist. The message
  // speaks of reading, which comes before any writing.
  const RecordedInFile nowhere = recordGameInFile(folder / "a file" / "records", won(kSmall, 5));
  EXPECT_FALSE(nowhere.note);
  EXPECT_EQ(nowhere.error.rfind("this game is not recorded: cannot read ", 0), 0u) << nowhere.error;
  EXPECT_EQ(fileText(folder / "a file"), "x");
}

}  // namespace
}  // namespace platform

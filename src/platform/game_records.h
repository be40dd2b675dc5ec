// The player's records, per board: the games won and lost and the best time. Pure functions on
// plain text, so that every front end keeps the same records the same way (the window and a
// headless run in a file of their own, records_file.h; the page in the browser's storage).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/front_end.h"

namespace platform {

struct BoardRecord {
  BoardSize board;
  int won = 0;
  int lost = 0;
  std::optional<int> bestSeconds;  // of the games won from their start without the Help move
  friend bool operator==(const BoardRecord&, const BoardRecord&) = default;
};

// One record a board, in the order of the boards (rows, columns, mines, gold bars).
using GameRecords = std::vector<BoardRecord>;

// The records' text, as the file holds it:
//   karnolith records 1
//   # rows columns mines gold-bars won lost best-seconds ("-": none)
//   14 16 35 10 3 5 83
// The first line names the format; then one line a board, seven fields between blanks; blank
// lines and lines starting with "#" are skipped. An empty text holds no records.
inline constexpr std::string_view kRecordsFirstLine = "karnolith records 1";
std::string recordsText(const GameRecords& records);

// The records of a text, or why it is refused: "line 3: ..." (the line's number, then what is
// wrong with it). Nothing of a refused text is taken.
struct RecordsRead {
  std::optional<GameRecords> records;
  std::string error;
};
RecordsRead parseRecords(std::string_view text);

// A game won counts for the best time only when it was played from its start without the Help
// move; one continued from a saved game or helped is a win without a time.
bool countsForBestTime(const GameResult& result);

// The records with one more game, the board's record after it and what it was before.
struct RecordedGame {
  GameRecords records;
  BoardRecord before;
  BoardRecord after;
};
RecordedGame recordGame(GameRecords records, const GameResult& result);

// "16 × 30, 99 mines, 10 gold bars": a board as the player reads it (UTF-8).
std::string boardText(BoardSize board);
// "1:23", "61:05": minutes and seconds, as the Time counter shows them.
std::string durationText(int seconds);

// What the player is told of a game just recorded: "Won in 1:23 — best 0:58 for 16 × 30,
// 99 mines, 10 gold bars", "Won in 0:58 — a new best for …", "Lost after 0:42 — 3 won, 5 lost
// for …".
std::string resultNote(const GameResult& result, const RecordedGame& recorded);

// The records as the player reads them, a row a board: the board, the games won and lost, the
// best time ("-": none). The page lays out the same rows in a panel of its own.
using RecordRow = std::array<std::string, 4>;
std::vector<RecordRow> recordRows(const GameRecords& records);

// The rows as a table, a line a board and a line of headings first (`karnolith --records`).
std::string recordsTable(const GameRecords& records);

// The whole step for a front end that keeps the text itself (the page): the old text, the game,
// and the new text with the note; or, when the old text is refused, why (and no new text: the
// old one is left as it is).
struct RecordedText {
  std::optional<std::string> text;
  std::string note;
  std::string error;
};
RecordedText recordGameInText(std::string_view oldText, const GameResult& result);

}  // namespace platform

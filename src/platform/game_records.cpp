// The player's records: their text read and written, a game added, and what the player reads.
#include "platform/game_records.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>

#include "platform/message_excerpt.h"

namespace platform {
namespace {

// The leading '#' makes parseRecords skip this line when the text is read back.
constexpr std::string_view kColumnsLine =
    "# rows columns mines gold-bars won lost best-seconds (\"-\": none)";
constexpr std::size_t kFields = 7;
constexpr int kLargestBoardNumber = 32767;  // the game's options are 16-bit numbers
constexpr std::string_view kNoTime = "-";

std::string lineError(std::size_t line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

// The fields of a line, split at blanks and tabs; at most kFields + 1 of them are kept.
std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  // One field beyond kFields is enough to show that a line is too long, so readRecordLine can
  // refuse it by the count alone.
  while (fields.size() <= kFields) {
    at = line.find_first_not_of(" \t", at);
    if (at == std::string_view::npos) break;
    // For the last field the search finds no blank and returns npos, which the minimum turns into
    // the end of the line.
    const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
    fields.push_back(line.substr(at, end - at));
    at = end;
  }
  return fields;
}

// A whole number of digits alone, from `least` to `most`.
std::optional<int> numberOf(std::string_view field, int least, int most) {
  // INT_MAX has ten digits, and any ten-digit number fits a long long, so the conversion below
  // cannot overflow before the range check. Leading zeros count towards the ten.
  if (field.empty() || field.size() > 10) return std::nullopt;
  // This also refuses signs, so "-1" and "+5" are not numbers here.
  if (field.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  long long value = 0;
  std::from_chars(field.data(), field.data() + field.size(), value);
  if (value < least || value > most) return std::nullopt;
  return static_cast<int>(value);
}

// A record line, or why it is refused.
struct LineRead {
  // Empty when the line is refused; `error` then says why, without the line number, which
  // parseRecords adds.
  std::optional<BoardRecord> record;
  std::string error;
};

LineRead readRecordLine(std::string_view line) {
  const std::vector<std::string_view> fields = fieldsOf(line);
  if (fields.size() != kFields)
    return {std::nullopt,
            "a record has seven fields: rows, columns, mines, gold bars, won, "
            "lost and the best time in seconds (or \"-\")"};
  struct Field {
    std::string_view name;
    int least;
    int most;
  };
  // The order is that of the fields on the line, and `values` is read by the same positions when
  // the record is built below.
  constexpr std::array<Field, 6> kNumbers{{{"rows", 1, kLargestBoardNumber},
                                           {"columns", 1, kLargestBoardNumber},
                                           {"mines", 0, kLargestBoardNumber},
                                           {"gold bars", 0, kLargestBoardNumber},
                                           {"games won", 0, INT_MAX},
                                           {"games lost", 0, INT_MAX}}};
  std::array<int, 6> values{};
  for (std::size_t i = 0; i < kNumbers.size(); ++i) {
    const std::optional<int> value = numberOf(fields[i], kNumbers[i].least, kNumbers[i].most);
    if (!value)
      return {std::nullopt, "the " + std::string(kNumbers[i].name) + " '" + excerptOf(fields[i]) +
                                "' are not a whole number from " +
                                std::to_string(kNumbers[i].least) + " to " +
                                std::to_string(kNumbers[i].most)};
    values[i] = *value;
  }
  BoardRecord record{
      {values[0], values[1], values[2], values[3]}, values[4], values[5], std::nullopt};
  if (fields[6] != kNoTime) {
    record.bestSeconds = numberOf(fields[6], 0, INT_MAX);
    if (!record.bestSeconds)
      return {std::nullopt, "the best time '" + excerptOf(fields[6]) +
                                "' is neither seconds (a whole number) nor \"-\""};
    // A best time needs a win, but wins without a best time are accepted: games from a save or
    // with help count as won and are not timed.
    if (record.won == 0) return {std::nullopt, "a best time on a board with no game won"};
  }
  return {record, ""};
}

int plusOne(int count) {
  // The count stays at INT_MAX instead of overflowing, and so remains a number that readRecordLine
  // accepts.
  return count == INT_MAX ? count : count + 1;
}

// The number of characters of UTF-8 text, for lining up columns.
std::size_t charactersOf(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the two-byte
    // multiplication sign in boardText counts as one.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string padded(std::string_view text, std::size_t width, bool right) {
  // The minimum keeps the unsigned subtraction from wrapping when the text is wider than the
  // column; it then gets no padding.
  const std::string pad(width - std::min(width, charactersOf(text)), ' ');
  return right ? pad + std::string(text) : std::string(text) + pad;
}

std::string plural(int count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

std::string recordsText(const GameRecords& records) {
  std::string text = std::string(kRecordsFirstLine) + "\n" + std::string(kColumnsLine) + "\n";
  for (const BoardRecord& record : records) {
    const BoardSize& board = record.board;
    text += std::to_string(board.rows) + " " + std::to_string(board.columns) + " " +
            std::to_string(board.mines) + " " + std::to_string(board.goldBars) + " " +
            std::to_string(record.won) + " " + std::to_string(record.lost) + " " +
            (record.bestSeconds ? std::to_string(*record.bestSeconds) : std::string(kNoTime)) +
            "\n";
  }
  return text;
}

RecordsRead parseRecords(std::string_view text) {
  GameRecords records;
  std::vector<std::size_t> lineOf;  // where each record stands
  std::size_t number = 0;
  // Empty text skips the loop and gives an empty list without an error, so a player with no
  // records yet needs no special case. Any other text must begin with the expected first line.
  while (!text.empty()) {
    ++number;
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without a newline is still read; removing all that is left then ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Accepts lines that end in a carriage return and a newline.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (number == 1) {
      if (line != kRecordsFirstLine)
        return {std::nullopt, lineError(1, "not a records file: its first line is not \"" +
                                               std::string(kRecordsFirstLine) + "\"")};
      continue;
    }
    // A comment needs its '#' in the very first column; after a blank it is read as a field and
    // the line is refused.
    if (line.find_first_not_of(" \t") == std::string_view::npos || line.front() == '#') continue;
    LineRead read = readRecordLine(line);
    if (!read.record) return {std::nullopt, lineError(number, read.error)};
    // The records are still in the order of their lines here, so the position found also indexes
    // `lineOf`. Sorting must wait until after the loop, or the error would name the wrong line.
    const auto same = std::find_if(records.begin(), records.end(), [&](const BoardRecord& r) {
      return r.board == read.record->board;
    });
    if (same != records.end())
      return {std::nullopt,
              lineError(number, "the board of line " +
                                    std::to_string(
                                        lineOf[static_cast<std::size_t>(same - records.begin())]) +
                                    " again")};
    records.push_back(*read.record);
    lineOf.push_back(number);
  }
  // recordGame searches by halves and depends on this order.
  std::sort(records.begin(), records.end(),
            [](const BoardRecord& a, const BoardRecord& b) { return a.board < b.board; });
  return {records, ""};
}

bool countsForBestTime(const GameResult& result) {
  return result.outcome == GameResult::Outcome::Won && !result.fromSavedGame && !result.helped;
}

RecordedGame recordGame(GameRecords records, const GameResult& result) {
  // Needs records sorted by board, as parseRecords returns them. The position found is also where
  // a new board belongs, so inserting there keeps the order.
  auto at = std::lower_bound(
      records.begin(), records.end(), result.board,
      [](const BoardRecord& record, const BoardSize& board) { return record.board < board; });
  if (at == records.end() || at->board != result.board)
    at = records.insert(at, BoardRecord{result.board, 0, 0, std::nullopt});
  const BoardRecord before = *at;
  if (result.outcome == GameResult::Outcome::Won) {
    at->won = plusOne(at->won);
    // Only a strictly shorter time replaces the best; an equal one leaves the record as it was,
    // and resultNote then announces no new best.
    if (countsForBestTime(result) && (!at->bestSeconds || result.seconds < *at->bestSeconds))
      at->bestSeconds = std::max(result.seconds, 0);
  } else {
    at->lost = plusOne(at->lost);
  }
  const BoardRecord after = *at;
  return {std::move(records), before, after};
}

std::string boardText(BoardSize board) {
  return std::to_string(board.rows) + " \u00d7 " + std::to_string(board.columns) + ", " +
         plural(board.mines, "mine", "mines") + ", " +
         plural(board.goldBars, "gold bar", "gold bars");
}

std::string durationText(int seconds) {
  const int whole = std::max(seconds, 0);
  const int units = whole % 60;
  // Minutes are not split into hours and seconds get two digits: 125 gives "2:05" and 3600 gives
  // "60:00".
  return std::to_string(whole / 60) + ":" + (units < 10 ? "0" : "") + std::to_string(units);
}

std::string resultNote(const GameResult& result, const RecordedGame& recorded) {
  const std::string board = boardText(result.board);
  const BoardRecord& after = recorded.after;
  if (result.outcome == GameResult::Outcome::Lost) {
    return "Lost after " + durationText(result.seconds) + " \u2014 " + std::to_string(after.won) +
           " won, " + std::to_string(after.lost) + " lost for " + board;
  }
  std::string won;
  if (result.fromSavedGame) {
    won = "Won from a saved game, not timed";  // its clock started again at the load
  } else {
    won = "Won in " + durationText(result.seconds);
    if (result.helped) won += " with help, not timed";
  }
  const bool newBest =
      countsForBestTime(result) && after.bestSeconds != recorded.before.bestSeconds;
  if (newBest) return won + " \u2014 a new best for " + board;
  // Reached when the board's wins so far all came from a save or with help.
  if (!after.bestSeconds) return won + " \u2014 no best time yet for " + board;
  return won + " \u2014 best " + durationText(*after.bestSeconds) + " for " + board;
}

std::vector<RecordRow> recordRows(const GameRecords& records) {
  std::vector<RecordRow> rows;
  for (const BoardRecord& record : records) {
    rows.push_back({boardText(record.board), std::to_string(record.won),
                    std::to_string(record.lost),
                    record.bestSeconds ? durationText(*record.bestSeconds) : "-"});
  }
  return rows;
}

std::string recordsTable(const GameRecords& records) {
  // The headings go in as an ordinary row, so they take part in the column widths.
  std::vector<RecordRow> rows{{"Board", "Won", "Lost", "Best"}};
  for (RecordRow& row : recordRows(records)) rows.push_back(std::move(row));
  std::array<std::size_t, 4> widths{};
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i)
      widths[i] = std::max(widths[i], charactersOf(row[i]));
  }
  std::string table;
  for (const auto& row : rows) {
    table += padded(row[0], widths[0], false);
    // Numbers and times are aligned right so that their last digits line up; the board column
    // above is aligned left.
    for (std::size_t i = 1; i < row.size(); ++i) table += "  " + padded(row[i], widths[i], true);
    table += "\n";
  }
  return table;
}

RecordedText recordGameInText(std::string_view oldText, const GameResult& result) {
  RecordsRead read = parseRecords(oldText);
  // Text that cannot be read yields only the error and no new text, so the game is not added to a
  // list that lost its old records.
  if (!read.records) return {std::nullopt, "", read.error};
  const RecordedGame recorded = recordGame(std::move(*read.records), result);
  // The text is written afresh from the records, so comments and blank lines of the old text are
  // not carried over, apart from the standard heading.
  return {recordsText(recorded.records), resultNote(result, recorded), ""};
}

}  // namespace platform

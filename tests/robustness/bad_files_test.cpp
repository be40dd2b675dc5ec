// Malformed setup files and saved games, made by hand, and what the whole program does with
// each: a setup file is read as far as it goes or stops the start with its error number; a
// saved game is refused with one line naming what is wrong and where, and nothing changes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "game/board.h"
#include "robustness_support.h"
#include "support/launcher/headless_run.h"

namespace robustness {
namespace {

namespace fs = std::filesystem;

// Chooses what place puts at the file's path. Bytes is the default, so a case given only a name
// and contents is an ordinary file; for the other kinds place ignores the bytes field and builds
// the obstacle itself.
enum class Kind { Bytes, Folder, HugeFile, Fifo, DeviceLink };

// The name labels the case in test names and failure output. It is not the name on disk, which the
// test passes to place.
struct BadFile {
  std::string name;
  std::string bytes;
  Kind kind = Kind::Bytes;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so a failure
// shows the case's name rather than a raw dump of the struct.
void PrintTo(const BadFile& file, std::ostream* out) {
  *out << file.name;
}

// Puts the bad file in place as NAME in the folder.
void place(const fs::path& folder, const std::string& fileName, const BadFile& bad) {
  switch (bad.kind) {
    case Kind::Bytes:
      writeFile(folder / fileName, bad.bytes);
      break;
    case Kind::Folder:
      fs::create_directory(folder / fileName);
      // With an entry inside, the folder cannot be removed or replaced by a plain remove or
      // rename.
      writeFile(folder / fileName / "inside", "a folder in the way");
      break;
    case Kind::HugeFile:  // larger than any file the program reads; sparse, so quick to make
      writeFile(folder / fileName, "x\r\n");
      // 65u << 20 is 68,157,440 bytes. Growing the three-byte file this way fills the rest with
      // zeros.
      fs::resize_file(folder / fileName, 65u << 20);
      break;
    case Kind::Fifo:  // opening it for reading would wait for a writer for ever
      // ASSERT_EQ compiles only in a function returning void, so place reports a failed mkfifo
      // through GoogleTest and not by a result.
      ASSERT_EQ(::mkfifo((folder / fileName).c_str(), 0644), 0);
      break;
    case Kind::DeviceLink:  // endless bytes
      fs::create_symlink("/dev/zero", folder / fileName);
      break;
  }
}

// However long the file's lines, a message quotes only the beginning of one.
constexpr std::size_t kLongestMessage = 300;

// What the message says of a file that is not read at all.
std::string_view whyUnread(Kind kind) {
  switch (kind) {
    case Kind::Folder:
      return "it is a folder";
    case Kind::HugeFile:
      return "File too large";
    case Kind::Fifo:
      return "it is a FIFO";
    case Kind::DeviceLink:
      return "it is a character device";
    case Kind::Bytes:
      break;
  }
  return "";
}

// The standard fixes the sequence mt19937 gives for a seed, so the same seed and size make the
// same bytes on each run and a failing case can be repeated.
std::string junk(unsigned seed, std::size_t size) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Ends each value with CR LF, the last one too: {"a", "b"} becomes "a\r\nb\r\n". Cases that need a
// missing or different line end spell out their bytes instead.
std::string lines(const std::vector<std::string>& values) {
  std::string text;
  for (const std::string& value : values) text += value + "\r\n";
  return text;
}

// --- the setup file at start-up ----------------------------------------------------------

enum class AtStartUp { Stops62, Stops6, Stops75, Starts };

struct SetupCase {
  BadFile file;
  AtStartUp outcome;
  // nullopt means the line is not compared, as for the binary junk, where only a clean start and a
  // playable board are asked for.
  std::optional<std::string> carriedLine;  // when it starts
};

void PrintTo(const SetupCase& setup, std::ostream* out) {
  *out << setup.file.name;
}

std::vector<SetupCase> setupCases() {
  // 10,485,760 letters on one line; the case built from it expects the program to start and carry
  // only the first 255.
  const std::string tenMegabytes(10u << 20, 'A');
  std::vector<SetupCase> cases{
      {{"empty", ""}, AtStartUp::Stops62, ""},
      {{"nul bytes", std::string(8, '\0')}, AtStartUp::Stops62, ""},
      {{"last line end missing", "kept\r\n 10 \r\n 35 \r\n 10 \r\n 16 \r\n 14"},
       AtStartUp::Starts,
       "kept"},
      {{"cut inside the last number", "kept\r\n 10 \r\n 35 \r\n 10 \r\n 16 \r\n 1"},
       AtStartUp::Starts,
       "kept"},
      {{"old Mac line ends", "kept\r 10 \r 35 \r 10 \r 16 \r 14 \r"}, AtStartUp::Starts, "kept"},
      {{"huge number", lines({"kept", "10", "99999", "10", "16", "14"})}, AtStartUp::Stops6, ""},
      {{"huge exponent", lines({"kept", "1e10", "35", "10", "16", "14"})}, AtStartUp::Stops6, ""},
      {{"ten thousand digits", lines({"kept", std::string(10000, '9'), "1", "1", "1", "1"})},
       AtStartUp::Stops6,
       ""},
      {{"ten million digits", lines({"kept", "1", std::string(10u << 20, '9'), "1", "1", "1"})},
       AtStartUp::Stops6,
       ""},
      {{"negative sizes", lines({"kept", "10", "-35", "-10", "-16", "-14"})},
       AtStartUp::Starts,
       "kept"},
      {{"largest negative", lines({"kept", "-32768", "-32768", "-32768", "-32768", "-32768"})},
       AtStartUp::Starts,
       "kept"},
      {{"largest sizes", lines({"kept", "32767", "32767", "32767", "32767", "32767"})},
       AtStartUp::Starts,
       "kept"},
      {{"letters", lines({"kept", "ten", "X", "gold", "-", "."})}, AtStartUp::Starts, "kept"},
      {{"10 MB first line", tenMegabytes + lines({"", "10", "35", "10", "16", "14"})},
       AtStartUp::Starts,
       std::string(255, 'A')},
      {{"binary junk", junk(1, 4096)}, AtStartUp::Starts, std::nullopt},
      {{"a folder named zr.def", "", Kind::Folder}, AtStartUp::Stops75, ""},
      {{"a 65 MB file", "", Kind::HugeFile}, AtStartUp::Stops75, ""},
      {{"a FIFO named zr.def", "", Kind::Fifo}, AtStartUp::Stops75, ""},
      {{"a link to a device", "", Kind::DeviceLink}, AtStartUp::Stops75, ""},
  };
  // Cut after every line: five lines or fewer read past the end.
  const std::vector<std::string> whole{"kept", " 10 ", " 35 ", " 10 ", " 16 ", " 14 "};
  // kept runs from 1 to 5. At 5 only " 14 " is missing; the full six lines are no cut and are left
  // out.
  for (std::size_t kept = 1; kept < whole.size(); ++kept) {
    cases.push_back({{"cut after line " + std::to_string(kept),
                      lines(std::vector<std::string>(
                          whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(kept)))},
                     AtStartUp::Stops62,
                     ""});
  }
  return cases;
}

class BadSetupFile : public ::testing::TestWithParam<SetupCase> {};

// Without a mouse: Play Game, three Help moves, then F12.
constexpr std::string_view kPlayAGame =
    "wait 0.5\nkey p\nwait 1\nkey h\nkey h\nkey h\nwait 1\nkey F12\n";

// Places the file before the run, since it is read at start-up, then takes one of two paths: a
// start must be silent and lead to a played game, a stop must give status 1 and a single message.
TEST_P(BadSetupFile, StopsWithItsErrorNumberOrStartsAPlayableGame) {
  const SetupCase& bad = GetParam();
  const fs::path folder = freshDataFolder("bad-setup-file");
  place(folder, "zr.def", bad.file);
  platform::PcConfig config;
  config.dataDirectory = folder;
  testing_support::HeadlessRun run(kPlayAGame, config);
  const int status = run.run("v n");
  const std::vector<std::string> told = run.errors;

  if (bad.outcome == AtStartUp::Starts) {
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(told.empty()) << told.front();
    // Without an expected line, value_or supplies the actual one, so the comparison holds by
    // itself.
    EXPECT_EQ(run.program.state.carriedLine,
              bad.carriedLine.value_or(run.program.state.carriedLine));
    // Whatever was read, the options in force make a board of the profile, and a game ran.
    const game::BoardOptions& options = run.program.state.options;
    EXPECT_EQ(game::boardOptionsProblem(options), std::nullopt);
    // The case "largest sizes" writes 32767 for all five numbers and still has to end up within 20
    // rows and 31 columns.
    EXPECT_LE(options.rows, 20);
    EXPECT_LE(options.columns, 31);
    // The layout has 0 rows until a game starts, as the refused loads further down check, so equal
    // rows show that Play Game was reached.
    EXPECT_EQ(run.program.currentGame.layout.rows, options.rows) << "no game was played";
  } else {
    // The colon in "error 6:" matters: without it the search would also accept a message with
    // "error 62".
    const char* number = bad.outcome == AtStartUp::Stops62  ? "error 62"
                         : bad.outcome == AtStartUp::Stops6 ? "error 6:"
                                                            : "error 75";
    EXPECT_EQ(status, 1);
    // Fatal on purpose: the checks below index told[0], which does not exist if nothing was
    // reported.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("zr.def"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(number), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(whyUnread(bad.file.kind)), std::string::npos) << told[0];
    EXPECT_LT(told[0].size(), kLongestMessage) << told[0].substr(0, kLongestMessage);
  }
}

INSTANTIATE_TEST_SUITE_P(ByHand, BadSetupFile, ::testing::ValuesIn(setupCases()),
                         [](const auto& test) {
                           std::string name = test.param.file.name;
                           // The cast to unsigned char below is needed because isalnum is
                           // undefined for negative values other than EOF.
                           for (char& c : name)
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// --- the saved game at Load Previous Game -----------------------------------------------

// A 3 x 3 game with one mine at (2, 2), one gold bar at (0, 2), (0, 0) uncovered.
std::vector<std::string> smallGame() {
  std::vector<std::string> values{"small", " 10 ", " 1 ", " 1 ", " 3 ", " 3 ", " 0 "};
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      const bool mine = row == 2 && column == 2;
      const bool gold = row == 0 && column == 2;
      // With the mine in the corner (2, 2), its neighbours are (1, 1), (1, 2) and (2, 1), and each
      // has a count of 1. Moving the mine means changing this condition too.
      const bool nextToMine = !mine && row >= 1 && column >= 1;
      values.push_back(mine ? " 1 " : " 0 ");
      values.push_back(row == 0 && column == 0 ? " 1 " : " 0 ");
      values.push_back(nextToMine ? " 1 " : " 0 ");
      values.push_back(gold ? " 1 " : " 0 ");
    }
  }
  return values;
}

// Swaps one line of the small game, counted from 1 as in a text editor. The value is used as
// given, blanks included. A line outside 1 to 43 makes at() throw, so a mistyped case cannot pass
// unnoticed.
std::string gameWith(std::size_t line, const std::string& value) {
  std::vector<std::string> values = smallGame();
  values.at(line - 1) = value;
  return lines(values);
}

std::vector<BadFile> savedGameCases() {
  const std::vector<std::string> whole = smallGame();
  std::vector<BadFile> cases{
      {"empty", ""},
      {"huge columns", gameWith(5, " 99999 ")},
      {"huge square value", gameWith(8, " 70000 ")},
      {"huge gold found", gameWith(7, " 40000 ")},
      {"ten million digits", gameWith(8, std::string(10u << 20, '9'))},
      {"negative rows", gameWith(6, "-3 ")},
      {"negative columns", gameWith(5, "-1 ")},
      {"negative mines", gameWith(3, "-1 ")},
      {"letters for mines", gameWith(3, " five ")},
      {"letters for a square", gameWith(9, " x ")},
      {"a fraction", gameWith(4, " 1.5 ")},
      {"two numbers on a line", gameWith(8, " 0 0 ")},
      {"a nul in a number", gameWith(8, std::string(" 0\0 ", 4))},
      {"state 7", gameWith(9, " 7 ")},
      {"more lines than the board needs", lines(whole) + " 0 \r\n"},
      {"10 MB first line", std::string(10u << 20, 'A') + lines(whole)},
      {"binary junk", junk(2, 4096)},
      {"junk after a whole game", lines(whole) + junk(3, 64)},
      {"a folder named zr.tmp", "", Kind::Folder},
      {"a 65 MB file", "", Kind::HugeFile},
      {"a FIFO named zr.tmp", "", Kind::Fifo},
      {"a link to a device", "", Kind::DeviceLink},
  };
  // Cut after every line: each line of the game is needed.
  for (std::size_t kept = 1; kept < whole.size(); ++kept) {
    // kept goes up to 42, where only the last value of square (2, 2) is missing.
    cases.push_back({"cut after line " + std::to_string(kept),
                     lines(std::vector<std::string>(
                         whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(kept)))});
  }
  return cases;
}

class BadSavedGame : public ::testing::TestWithParam<BadFile> {};

// The control for the refusals below: if the unchanged small game did not load, the cases built
// from it would be refused for the wrong reason and prove nothing.
TEST(GoodSavedGame, TheHandMadeGameLoads) {
  const fs::path folder = freshDataFolder("good-saved-game");
  writeFile(folder / "zr.tmp", lines(smallGame()));
  platform::PcConfig config;
  config.dataDirectory = folder;
  testing_support::HeadlessRun run("wait 0.5\nkey l\nwait 1\n", config);
  // The script runs out while the program is still going, for which 3 is expected here; the script
  // that leaves with F12 expects 0.
  EXPECT_EQ(run.run("v n"), 3);
  EXPECT_EQ(run.program.currentGame.layout.rows, 3);
  EXPECT_EQ(run.program.state.carriedLine, "small");
}

// Loads the same file twice in one run. The second attempt shows that the program kept going after
// the first refusal and that the refusal left nothing behind to alter the next answer.
TEST_P(BadSavedGame, IsRefusedWithOneLineAndChangesNothing) {
  const BadFile& bad = GetParam();
  const fs::path folder = freshDataFolder("bad-saved-game");
  place(folder, "zr.tmp", bad);
  // Only ordinary files are read back: reading the FIFO would wait for a writer, and the device
  // has no end.
  const std::string before = bad.kind == Kind::Bytes ? readFile(folder / "zr.tmp") : "";
  platform::PcConfig config;
  config.dataDirectory = folder;
  // Without a mouse: Load Previous Game twice, then the script ends on the opening screen.
  testing_support::HeadlessRun run("wait 0.5\nkey l\nwait 1\nkey l\nwait 1\n", config);
  EXPECT_EQ(run.run("v n"), 3);
  const std::vector<std::string> told = run.errors;

  ASSERT_EQ(told.size(), 2u) << "one line for each refused load";
  EXPECT_NE(told[0].find("zr.tmp was not loaded"), std::string::npos) << told[0];
  const bool unreadable = bad.kind != Kind::Bytes;
  // A file that cannot be read has no position to report, so the reason is expected in its place;
  // a file with bad contents must have the line named.
  EXPECT_NE(told[0].find(unreadable ? "cannot read" : "line "), std::string::npos) << told[0];
  EXPECT_NE(told[0].find(whyUnread(bad.kind)), std::string::npos) << told[0];
  EXPECT_LT(told[0].size(), kLongestMessage) << told[0].substr(0, kLongestMessage);
  EXPECT_EQ(told[0], told[1]);
  EXPECT_EQ(run.program.currentGame.layout.rows, 0) << "a game started";
  // The small game's header differs from default options, so a load that copied values before
  // finding the fault would show up here or in the carried line.
  EXPECT_EQ(run.program.state.options, game::BoardOptions{});
  EXPECT_EQ(run.program.state.carriedLine, "");
  if (bad.kind == Kind::Bytes) {
    // Compares the bytes on disk with those from before the run, so a refused load must not
    // rewrite or repair the file.
    EXPECT_EQ(readFile(folder / "zr.tmp"), before);
  }
}

INSTANTIATE_TEST_SUITE_P(ByHand, BadSavedGame, ::testing::ValuesIn(savedGameCases()),
                         [](const auto& test) {
                           std::string name = test.param.name;
                           for (char& c : name)
                             c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

}  // namespace
}  // namespace robustness

// Where the player's records are kept for the options of a run, and --records=reset's question.
#include "launcher/records_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/records_file.h"
#include "support/test_folder.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// Covers the choice of the records file and the question asked before records are cleared. The
// first test passes the two environment values to recordsFileOf as arguments, so the real
// environment plays no part. The second runs the reset command on a file in a fresh folder, with
// string streams in place of the terminal, and reads the file back to see whether the answer took
// effect.
TEST(RecordsFile, IsTheOptionsOrBesideTheDataOrInTheXdgFolderAndNeverHeadlessOfItself) {
  struct Case {
    const char* what;
    LaunchOptions options;
    const char* xdgDataHome;
    const char* home;
    std::optional<fs::path> file;
  };
  LaunchOptions named;
  named.recordsPath = "mine.txt";
  LaunchOptions headless;
  headless.headless = true;
  LaunchOptions namedHeadless = headless;
  namedHeadless.recordsPath = "mine.txt";
  LaunchOptions dataDir;
  dataDir.dataDirectory = "games";
  dataDir.dataDirectoryGiven = true;
  // Copied from dataDir, so both folder options are set at once and the case shows that the XDG
  // folder wins.
  LaunchOptions xdg = dataDir;
  xdg.xdgDataDirectory = true;
  // A headless run has no records file by default, but a command about the records still needs
  // one, so the usual place comes back.
  LaunchOptions showHeadless = headless;
  showHeadless.recordsCommand = LaunchOptions::RecordsCommand::Show;
  const Case cases[] = {
      {"--records-file", named, "/x", "/h", fs::path("mine.txt")},
      {"headless", headless, "/x", "/h", std::nullopt},
      {"headless with --records-file", namedHeadless, "/x", "/h", fs::path("mine.txt")},
      {"--data-dir", dataDir, "/x", "/h", fs::path("games/karnolith-records")},
      {"--xdg-data-dir after --data-dir", xdg, "/x", "/h", fs::path("/x/karnolith/records")},
      {"the window", LaunchOptions{}, nullptr, "/h", fs::path("/h/.local/share/karnolith/records")},
      {"no home", LaunchOptions{}, nullptr, nullptr, std::nullopt},
      {"--records in a headless line", showHeadless, "/x", "/h", fs::path("/x/karnolith/records")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(recordsFileOf(c.options, c.xdgDataHome, c.home), c.file) << c.what;
  }
}

TEST(RecordsCommand, ClearsOnlyOnAYes) {
  const fs::path folder = testing_support::freshTestFolder("karnolith-records-command-");
  const fs::path path = folder / "records";
  LaunchOptions options;
  options.recordsPath = path.string();
  options.recordsCommand = LaunchOptions::RecordsCommand::Reset;
  const platform::GameResult won{platform::GameResult::Outcome::Won, 9, {3, 6, 2, 1}, false, false};
  // Surrounding blanks and letter case don't matter, but the answer must be the whole word: "yes
  // please" clears nothing, and neither does an empty input.
  for (const char* answer : {"", "n\n", "no\n", "yes please\n", " Y \n", "YES\n"}) {
    // Recorded again for each answer, since " Y " empties the file before "YES" is tried. The same
    // result goes in each time, so the question keeps counting 1 board.
    ASSERT_TRUE(platform::recordGameInFile(path, won).note);
    std::istringstream answers(answer);
    std::ostringstream out;
    std::ostringstream errors;
    const int status = runRecordsCommand(options, answers, out, errors);
    const bool cleared = std::string(answer) == " Y \n" || std::string(answer) == "YES\n";
    // A refusal gives status 1 although it is no error: the error stream stays empty either way.
    EXPECT_EQ(status, cleared ? 0 : 1) << answer;
    EXPECT_EQ(platform::readRecordsFile(path).records->empty(), cleared) << answer;
    // A search from the end limited to position 0 matches just the beginning, so text after the
    // question mark is left open.
    EXPECT_EQ(out.str().rfind("Clear the records of 1 board in " + path.string() + "?", 0), 0u);
    EXPECT_TRUE(errors.str().empty()) << errors.str();
  }
}

}  // namespace
}  // namespace launcher

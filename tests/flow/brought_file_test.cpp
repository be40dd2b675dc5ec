// A file the player brings to the page is judged as the program would read it: refused with
// the reader's line and cause, or accepted with the profiles that play it; which file it stands
// for comes from its name, or only from what it holds.
#include "flow/brought_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace flow {
namespace {

std::string game(const std::string& name) {
  std::ifstream in(std::filesystem::path(KARNOLITH_TEST_DATA) / "games" / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

const std::string kSetup = "mine\r\n 10 \r\n 35 \r\n 10 \r\n 16 \r\n 14 \r\n";
const std::string kPhoto = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + std::string(400, 'x');

TEST(BroughtFile, ASavedGameIsJudgedAsLoadPreviousGameReadsIt) {
  struct Case {
    std::string bytes;
    std::vector<std::string_view> profiles;  // empty: refused
    std::string reason;
  };
  const std::vector<Case> cases{
      {game("flood.tmp"), {"VGA", "EGA", "CGA"}, ""},
      {game("big_20x31.tmp"), {"VGA", "EGA"}, ""},
      {"", {}, "line 1: input past end of file"},
      {game("truncated.tmp"), {}, "line 51: input past end of file"},
      {game("state_7.tmp"), {}, "line 77: "},
      {game("flood.tmp") + std::string(1, '\0'), {}, "line 168: more lines than the board needs"},
      {kPhoto, {}, "line 2: "},
  };
  for (const Case& c : cases) {
    const BroughtFileVerdict verdict = judgeBroughtFile("zr.tmp", c.bytes);
    EXPECT_EQ(verdict.storedAs, "zr.tmp");
    EXPECT_EQ(verdict.accepted, !c.profiles.empty()) << verdict.reason;
    EXPECT_EQ(verdict.profiles, c.profiles);
    EXPECT_EQ(verdict.reason.rfind(c.reason, 0), 0u) << verdict.reason;
  }
}

TEST(BroughtFile, ASetupFileIsRefusedOnlyWhereTheStartWouldStop) {
  EXPECT_TRUE(judgeBroughtFile("zr.def", kSetup).accepted);
  EXPECT_TRUE(judgeBroughtFile("ZR.DEF", "junk\r\nabc\r\n-5\r\n1,2,3\r\n").accepted);
  const BroughtFileVerdict cut = judgeBroughtFile("zr.def", "only one line\r\n");
  EXPECT_FALSE(cut.accepted);
  EXPECT_EQ(cut.reason, "error 62: line 2: input past end of file");
  EXPECT_EQ(judgeBroughtFile("zr.def", "big\r\n 99999 \r\n").reason.rfind("error 6: line 2", 0),
            0u);
}

TEST(BroughtFile, AFileOfAnotherNameStandsForTheFileItHolds) {
  struct Case {
    std::string_view fileName;
    std::string bytes;
    std::string_view storedAs;
    bool accepted;
  };
  const std::vector<Case> cases{
      {"zr (1).tmp", game("flood.tmp"), "zr.tmp", true},
      {"my set-up.DEF", "junk\r\n", "zr.def", false},
      {"saved game", game("flood.tmp"), "zr.tmp", true},
      {"setup.txt", kSetup, "zr.def", true},
      // Read by the lenient setup reader these would start a game: only the name makes them one.
      {"holiday.png", kPhoto, "", false},
      {"notes.txt", "a\r\n1\r\n2\r\n3\r\n4\r\n5\r\n", "", false},
  };
  for (const Case& c : cases) {
    const BroughtFileVerdict verdict = judgeBroughtFile(c.fileName, c.bytes);
    EXPECT_EQ(verdict.storedAs, c.storedAs) << c.fileName;
    EXPECT_EQ(verdict.accepted, c.accepted) << c.fileName << ": " << verdict.reason;
  }
  EXPECT_EQ(
      judgeBroughtFile("holiday.png", kPhoto).reason.rfind("it is no saved game (line 2: ", 0), 0u);
}

TEST(BroughtFile, AFileLargerThanTheGameReadsIsRefused) {
  const std::string huge((std::size_t{64} << 20) + 1, ' ');
  const BroughtFileVerdict verdict = judgeBroughtFile("zr.def", huge);
  EXPECT_FALSE(verdict.accepted);
  EXPECT_EQ(verdict.reason, "it is larger than the 64 MiB the game reads");
}

}  // namespace
}  // namespace flow

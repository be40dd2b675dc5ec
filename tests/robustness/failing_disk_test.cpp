// Save and Save Set-Up on a disk that fails (the file layer's seam): the earlier file stays
// whole, one line goes to standard error, and play goes on to the next save, which works.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "game/game_layout.h"
#include "game/game_loop.h"
#include "persistence/saved_game.h"
#include "persistence/setup_file.h"
#include "robustness_support.h"
#include "support/launcher/headless_run.h"

namespace robustness {
namespace {

// A disk that refuses the first write of each file, as a full or write-protected one does,
// and then recovers: the program must have gone on to write again.
class FailingFirstWrite : public platform::FileStore {
 public:
  FailingFirstWrite(std::filesystem::path directory, std::string reason)
      : FileStore(std::move(directory)), reason_(std::move(reason)) {}
  platform::FileWriteResult replace(std::string_view name, std::string_view bytes) override {
    if (++writes_[std::string(name)] == 1) {
      return {false, "cannot write " + pathOf(name).string() + " (writing): " + reason_};
    }
    return FileStore::replace(name, bytes);
  }

 private:
  std::string reason_;
  std::map<std::string, int> writes_;
};

const std::string kOldSetUp = "kept\r\n 10 \r\n 5 \r\n 3 \r\n 8 \r\n 5 \r\n";

// Load the saved game, save (refused), mark square (0, 1), save (written); back on the
// opening screen raise MINES and Save Set-Up (refused), raise it again and save (written).
std::string script(bool mouse, platform::Adapter adapter) {
  std::string text = "wait 0.5\nkey l\nwait 1\nkey s\nwait 0.5\n";
  if (mouse) {
    const auto square = game::squareCentre(game::makeGameLayout(adapter, 5, 8), {0, 1});
    text += "click right " + std::to_string(square.x) + " " + std::to_string(square.y) + "\n";
  } else {
    text += "key Right\nkey Space\n";
  }
  text += "wait 0.5\nkey s\nwait 0.5\nkey e\nwait 1\n";
  text += "key m\nkey Enter\nwait 0.5\nkey s\nwait 0.5\nkey m\nkey Enter\nwait 0.5\nkey s\n";
  return text + "wait 0.5\nkey e\nwait 1\nkey x\n";
}

struct DiskCase {
  const char* tail;
  bool mouse;
  platform::Adapter adapter;
  const char* reason;
};

void PrintTo(const DiskCase& disk, std::ostream* out) {
  *out << "\"" << disk.tail << "\", " << disk.reason;
}

class FailingDisk : public ::testing::TestWithParam<DiskCase> {};

TEST_P(FailingDisk, TheOldFileStaysWholeALineIsToldAndPlayGoesOn) {
  const DiskCase& disk = GetParam();
  const std::filesystem::path folder = freshDataFolder("failing-disk");
  const std::string oldGame =
      readFile(std::filesystem::path(KARNOLITH_TEST_DATA) / "games" / "flood.tmp");
  writeFile(folder / "zr.tmp", oldGame);
  writeFile(folder / "zr.def", kOldSetUp);

  platform::PcConfig config;
  config.dataDirectory = folder;
  testing_support::HeadlessRun run(script(disk.mouse, disk.adapter), config);
  run.pc.setFileStore(std::make_unique<FailingFirstWrite>(folder, disk.reason));
  EXPECT_EQ(run.run(disk.tail), 0) << "the exit screen was not reached";

  const std::vector<std::string> lines = run.errors;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("the game was not saved to zr.tmp"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("the set-up was not saved to zr.def"), std::string::npos) << lines[1];
  for (const std::string& line : lines) EXPECT_NE(line.find(disk.reason), std::string::npos);

  // The second saves went through: the mark and the twice-raised MINES are on the disk.
  const persistence::SavedGameResult game = persistence::parseSavedGame(
      readFile(folder / "zr.tmp"), game::MaxBoardRows, game::MaxBoardColumns);
  ASSERT_TRUE(game.valid) << game.error.message;
  EXPECT_EQ(game.game.board.stateAt({0, 1}), game::SquareState::BombMark);
  const persistence::SetupFileResult setUp =
      persistence::parseSetupFile(readFile(folder / "zr.def"));
  EXPECT_EQ(setUp.contents.options.mineCount, 5 + 2);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            2)
      << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    WithAndWithoutMouse, FailingDisk,
    ::testing::Values(DiskCase{"v", true, platform::Adapter::Vga, "No space left on device"},
                      DiskCase{"c n", false, platform::Adapter::Cga, "Read-only file system"},
                      DiskCase{"e", true, platform::Adapter::Ega, "Permission denied"}));

// The real file layer with a folder of the file's name in the way: it takes the file's place
// just before the first save of each, after the program has read what it needs.
class FolderInTheWay : public platform::FileStore {
 public:
  using FileStore::FileStore;
  platform::FileWriteResult replace(std::string_view name, std::string_view bytes) override {
    const std::filesystem::path folder = pathOf(name);
    if (!std::filesystem::is_directory(folder)) {
      std::filesystem::remove(folder);
      std::filesystem::create_directory(folder);
      writeFile(folder / "inside", "kept");
    }
    return FileStore::replace(name, bytes);
  }
};

TEST(FolderNamedLikeAFile, SavesAreRefusedAndTheFolderIsLeftAsItWas) {
  const std::filesystem::path folder = freshDataFolder("folder-in-the-way");
  writeFile(folder / "zr.tmp",
            readFile(std::filesystem::path(KARNOLITH_TEST_DATA) / "games" / "flood.tmp"));
  writeFile(folder / "zr.def", kOldSetUp);
  platform::PcConfig config;
  config.dataDirectory = folder;
  // Load, save (refused: zr.tmp is now a folder), back to the opening screen, Save Set-Up
  // (refused likewise), EXIT and a key.
  testing_support::HeadlessRun run(
      "wait 0.5\nkey l\nwait 1\nkey s\nwait 0.5\nkey e\nwait 1\nkey s\nwait 0.5\nkey e\nwait "
      "1\nkey x\n",
      config);
  run.pc.setFileStore(std::make_unique<FolderInTheWay>(folder));
  EXPECT_EQ(run.run("v n"), 0);
  const std::vector<std::string> lines = run.errors;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("the game was not saved to zr.tmp"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("the set-up was not saved to zr.def"), std::string::npos) << lines[1];
  for (const char* name : {"zr.tmp", "zr.def"}) {
    EXPECT_TRUE(std::filesystem::is_directory(folder / name)) << name;
    EXPECT_EQ(readFile(folder / name / "inside"), "kept") << name;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            2)
      << "a temporary file was left behind";
}

}  // namespace
}  // namespace robustness

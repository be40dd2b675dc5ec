// Saving the game in play and loading it back: the round trip, the refusals, the failures.
#include "flow/saved_game_actions.h"

#include <gtest/gtest.h>

#include "persistence/saved_game.h"
#include "program_rig.h"

namespace game_test {
namespace {

using platform::Adapter;

// A disk that refuses every write.
class FullDisk : public platform::FileStore {
 public:
  using platform::FileStore::FileStore;
  // Each write reports failure with the message below and leaves the folder as it was; the test of
  // the failed save looks for part of this text in what the machine told.
  platform::FileWriteResult replace(std::string_view, std::string_view) override {
    return {false, "no space left on the disk"};
  }
};

// The game goes in under the name zr.tmp, the one that loading and saving use. This form of
// copy_file throws when the source is missing, so a misspelt name fails the test at once instead
// of passing for a game that was never saved.
void putSavedGame(const ProgramRig& rig, const std::string& name) {
  std::filesystem::copy_file(gameData(name), rig.directory / "zr.tmp",
                             std::filesystem::copy_options::overwrite_existing);
}

// Where the Load Previous Game button lies on the opening screen of VGA.
constexpr toolkit::ButtonRecord kLoadButton{33, 305, 189, 395};

// Presses Load Previous Game; true when it loaded a game to play.
bool loadIn(ProgramRig& rig) {
  // It starts as false, so a load that ends the program before it returns counts as no game.
  bool loaded = false;
  // The -1 is what a call that returns by itself gives; a load that ended the program would give
  // its exit status instead and fail here.
  EXPECT_EQ(
      testing_support::runUntilEnd([&] { loaded = flow::loadGame(rig.program, kLoadButton); }), -1);
  return loaded;
}

// The bytes are compared, not just the values read, so blanks, line ends and the carried first
// line must all survive the trip.
TEST(SavedGameActions, SaveLoadAndSaveAgainGiveTheSameFile) {
  for (Adapter adapter : {Adapter::Vga, Adapter::Cga}) {
    ProgramRig rig(adapter);
    putSavedGame(rig, "marked.tmp");
    ASSERT_TRUE(loadIn(rig));
    EXPECT_EQ(rig.machine.frontEnd.notices, std::vector{platform::Notice::SavedGameLoaded});
    EXPECT_EQ(rig.program.state.carriedLine, "hand-made marked game");
    // The order is rows, columns, mines, gold, colour: 5 by 8 squares with 5 mines, 3 pieces of
    // gold and colour 12.
    EXPECT_EQ(rig.program.state.options, (game::BoardOptions{5, 8, 5, 3, 12}));
    EXPECT_EQ(rig.program.board.goldFound, 1);
    EXPECT_EQ(rig.stateAt({1, 6}), game::SquareState::QuestionMark);

    // Without this the comparison below could pass on the copy put there for the load, even if
    // saveGame wrote nothing.
    std::filesystem::remove(rig.directory / "zr.tmp");
    flow::saveGame(rig.machine.pc, rig.program.state.carriedLine, rig.program.state.options,
                   rig.program.board);
    EXPECT_EQ(readBytes(rig.directory / "zr.tmp"), readBytes(gameData("marked.tmp")));
    // Notices pile up in the order they were given, so this also shows that the load was announced
    // once and not again by the save.
    EXPECT_EQ(rig.machine.frontEnd.notices,
              (std::vector{platform::Notice::SavedGameLoaded, platform::Notice::GameSaved}));
  }
}

TEST(SavedGameActions, ALoadShowsItsColourOnlyWhereThereIsACOLOROption) {
  ProgramRig vga(Adapter::Vga);
  putSavedGame(vga, "marked.tmp");
  ASSERT_TRUE(loadIn(vga));
  // Colour 12 is the last of the options in marked.tmp; in VGA it becomes the colour of attribute
  // 0.
  EXPECT_EQ(vga.machine.pc.display().attributeColor(0), 12);

  ProgramRig cga(Adapter::Cga);
  putSavedGame(cga, "marked.tmp");
  // Both values are taken before the load, since the test is that the display stays as it was. The
  // option itself still takes 12 from the file.
  const int background = cga.machine.pc.display().cgaBackground();
  const int palette = cga.machine.pc.display().cgaPalette();
  ASSERT_TRUE(loadIn(cga));
  EXPECT_EQ(cga.program.state.options.backgroundColor, 12);
  EXPECT_EQ(cga.machine.pc.display().cgaBackground(), background);
  EXPECT_EQ(cga.machine.pc.display().cgaPalette(), palette);
}

TEST(SavedGameActions, TheLargestGameLoadsWhereItFits) {
  ProgramRig rig(Adapter::Ega);
  putSavedGame(rig, "big_20x31.tmp");
  ASSERT_TRUE(loadIn(rig));
  flow::saveGame(rig.machine.pc, rig.program.state.carriedLine, rig.program.state.options,
                 rig.program.board);
  const std::string bytes = readBytes(rig.directory / "zr.tmp");
  // That is 2487 line ends: 7 lines whatever the size of the board, then 4 for each of its 620
  // squares.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 7 + 4 * 20 * 31);
  EXPECT_EQ(bytes, readBytes(gameData("big_20x31.tmp")));
}

TEST(SavedGameActions, AFaultyFileChangesNothingAndSaysWhatAndWhere) {
  struct Case {
    const char* file;
    Adapter adapter;
    const char* says;
  };
  const Case cases[] = {
      {"truncated.tmp", Adapter::Vga, "line 51"}, {"state_7.tmp", Adapter::Vga, "line 77"},
      {"size_0.tmp", Adapter::Ega, "line 6"},     {"size_99.tmp", Adapter::Vga, "line 5"},
      {"big_20x31.tmp", Adapter::Cga, "line 5"},  // 31 columns do not fit CGA
      {"rows_20.tmp", Adapter::Cga, "line 6"},    // nor do 20 rows
  };
  for (const Case& c : cases) {
    ProgramRig rig(c.adapter);
    // The program gets a board, a carried line and a colour of its own, so that a partial load, or
    // a fall back to the defaults, would differ from what was there.
    rig.setFloodBoard();
    rig.program.state.carriedLine = "from the setup file";
    rig.program.state.options.backgroundColor = 33;
    const flow::ProgramState stateBefore = rig.program.state;
    // Written out as a saved game, the whole board compares as one string. The carried line is
    // left empty here because it has a check of its own.
    const std::string boardBefore =
        persistence::formatSavedGame({"", rig.program.state.options, rig.program.board});
    const auto paletteBefore = rig.machine.pc.display().paletteRgb();
    putSavedGame(rig, c.file);

    EXPECT_FALSE(loadIn(rig)) << c.file;
    const std::string told = rig.machine.told();

    // One line end means a single message of one line; it must name the file and the faulty line.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << c.file << ": " << told;
    EXPECT_NE(told.find("zr.tmp"), std::string::npos) << told;
    EXPECT_NE(told.find(c.says), std::string::npos) << c.file << ": " << told;
    EXPECT_TRUE(rig.machine.frontEnd.notices.empty()) << c.file << " told as loaded";
    EXPECT_EQ(rig.program.state.options, stateBefore.options) << c.file;
    EXPECT_EQ(rig.program.state.carriedLine, stateBefore.carriedLine) << c.file;
    EXPECT_EQ(persistence::formatSavedGame({"", rig.program.state.options, rig.program.board}),
              boardBefore)
        << c.file;
    EXPECT_EQ(rig.machine.pc.display().paletteRgb(), paletteBefore) << c.file;
  }
}

// Both a missing and a faulty file give false, but only the faulty one is told. The options must
// stay as they were here too.
TEST(SavedGameActions, AMissingFileIsNoMessageAndNoGame) {
  ProgramRig rig(Adapter::Vga);
  const game::BoardOptions before = rig.program.state.options;
  EXPECT_FALSE(loadIn(rig));
  EXPECT_EQ(rig.machine.told(), "");
  EXPECT_EQ(rig.program.state.options, before);
}

TEST(SavedGameActions, LoadWaitsForTheReleaseOfTheButton) {
  ProgramRig rig(Adapter::Vga);
  putSavedGame(rig, "flood.tmp");
  // The point (111, 350) is the middle of kLoadButton: (33 + 189) / 2 and (305 + 395) / 2. The
  // button goes down at 0 and comes up at 700 milliseconds.
  rig.machine.mouseAt(0, 111, 350, platform::kLeftButton);
  rig.machine.mouseAt(700, 111, 350, 0);
  EXPECT_TRUE(loadIn(rig));
  // The clock counts microseconds, so 700'000 is the moment of the release; a load that returned
  // on the press would leave the clock short of it.
  EXPECT_GE(rig.machine.pc.nowUs(), 700'000);
}

TEST(SavedGameActions, AFailedSaveIsToldAndPlayGoesOn) {
  ProgramRig rig(Adapter::Vga);
  // The store is exchanged before play starts, so the Save click meets the full disk.
  rig.machine.pc.setFileStore(std::make_unique<FullDisk>(rig.directory));
  rig.setFloodBoard();
  // The square is clicked half a second after the failed save, and Exit after that. The gold count
  // at the end shows that the click still reached the game.
  rig.clickOn(500, rig.layout().save);
  rig.click(1000, 3, 7);
  rig.clickOn(1500, rig.layout().exit);
  EXPECT_EQ(rig.play(), -1);
  const std::string told = rig.machine.told();
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  EXPECT_NE(told.find("no space left"), std::string::npos) << told;
  EXPECT_TRUE(rig.machine.frontEnd.notices.empty()) << "a failed save told as saved";
  EXPECT_EQ(rig.program.board.goldFound, 1);
}

TEST(SavedGameActions, SavingAgainKeepsOnlyTheSecondGame) {
  ProgramRig rig(Adapter::Vga, false);
  rig.setFloodBoard();
  rig.letter(500, 's');
  rig.extended(600, platform::scan::End);
  rig.extended(700, platform::scan::Up);
  rig.letter(800, '\r');
  rig.letter(900, 'S');
  // Nothing is scheduled after the second save, so play ends with status 3 at its next wait for
  // input.
  EXPECT_EQ(rig.play(), 3);
  // The limits are 20 rows and 31 columns. The gold found and the uncovered square (3, 7) come
  // from the keys pressed between the two saves, so the second file must have replaced the first.
  persistence::SavedGameResult read =
      persistence::parseSavedGame(readBytes(rig.directory / "zr.tmp"), 20, 31);
  ASSERT_TRUE(read.valid) << read.error.message;
  EXPECT_EQ(read.game.board.goldFound, 1);
  EXPECT_EQ(read.game.board.stateAt({3, 7}), game::SquareState::Uncovered);
  // The key's mark on Save stays.
  const toolkit::ButtonRecord save = rig.layout().save;
  EXPECT_EQ(rig.pixel(save.x1 - 2, save.y1), 0);
}

}  // namespace
}  // namespace game_test

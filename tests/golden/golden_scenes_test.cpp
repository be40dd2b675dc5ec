// Golden screens: each scene under tests/golden/scenes is a headless script with a fixed seed;
// every screen it dumps must equal its golden picture pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "launcher/launch.h"
#include "support/golden_picture.h"
#include "support/test_folder.h"

namespace {

// The build has to define this macro as something a path can be made from.
const std::filesystem::path kScenes = KARNOLITH_GOLDEN_SCENES;

// A directory is listed in no particular order, so the names are sorted to keep the order of the
// tests the same from run to run. Files with another extension are passed over.
std::vector<std::string> sceneNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kScenes)) {
    if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The scene's first line, "# args: --seed 7 -- v", gives the command line after the script.
std::vector<std::string> sceneArguments(const std::filesystem::path& scene) {
  std::ifstream file(scene);
  std::string line;
  std::getline(file, line);
  const std::string prefix = "# args:";
  // Searching backwards from position 0 can match only at the start of the line, so this is a
  // "begins with" check. It is an EXPECT because ASSERT can't be used in a function that returns a
  // value.
  EXPECT_EQ(line.rfind(prefix, 0), 0u) << scene << " does not open with " << prefix;
  std::istringstream words(line.substr(prefix.size()));
  std::vector<std::string> arguments;
  for (std::string word; words >> word;) arguments.push_back(word);
  return arguments;
}

// Runs the program as the command line would, in the current folder.
int runScene(const std::filesystem::path& scene) {
  std::vector<std::string> arguments{"karnolith", "--headless", "--script", scene.string()};
  for (const std::string& word : sceneArguments(scene)) arguments.push_back(word);
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  // The pointers refer to the strings inside arguments, so they are taken only when that vector is
  // complete: a later push_back could move the strings. The closing null is not part of the count
  // passed on; 8 arguments give 9 entries.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  return launcher::runKarnolith(static_cast<int>(arguments.size()), argv.data());
}

class GoldenScene : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenScene, EveryDumpIsItsGoldenPicture) {
  const std::filesystem::path folder = testing_support::freshTestFolder("golden-");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  const int status = runScene(kScenes / (GetParam() + ".txt"));
  // Put back before the checks, because a failed ASSERT below leaves the test at once and later
  // scenes would start in the wrong folder.
  std::filesystem::current_path(before);
  EXPECT_EQ(status, 0) << "every scene ends the game itself";

  std::vector<std::filesystem::path> dumps;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".png") dumps.push_back(entry.path());
  }
  // Without this stop, a scene that dumps nothing would pass, as the loop below would have nothing
  // to compare.
  ASSERT_FALSE(dumps.empty()) << GetParam() << " dumped no screen";
  for (const std::filesystem::path& dump : dumps) {
    // The profile is the part of the scene's name before its first underscore, or the whole name
    // if there is none.
    EXPECT_EQ(dump.stem().string().rfind(GetParam().substr(0, GetParam().find('_')), 0), 0u)
        << "a scene's dumps are named after its profile: " << dump.filename();
    EXPECT_TRUE(testing_support::matchesGoldenFile(dump));
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, GoldenScene, ::testing::ValuesIn(sceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& scene) {
                           // Becomes part of the test's name, so a scene's file name may hold only
                           // letters, digits and underscores.
                           return scene.param;
                         });

TEST(GoldenPicture, ADifferenceNamesTheFirstPixelAndBothColours) {
  const testing_support::RgbPicture golden{2, 2, {0x000000, 0x00AA55, 0xFFFFFF, 0xFFFFFF}};
  testing_support::RgbPicture changed = golden;
  // Pixels are stored row by row, two to a row: index 1 is (1, 0) and index 3 is (1, 1). Both
  // count as different, but only the first is described.
  changed.pixels[1] = 0x555555;
  changed.pixels[3] = 0x000000;
  EXPECT_EQ(testing_support::pictureDifference(golden, golden), std::nullopt);
  EXPECT_EQ(testing_support::pictureDifference(golden, changed),
            "2 pixels differ, the first at (1, 0): the golden picture has #00AA55 there, this "
            "one #555555");
  // Pictures of different sizes are told apart by size alone, with no pixel count.
  const testing_support::RgbPicture smaller{1, 2, {0, 0}};
  EXPECT_EQ(testing_support::pictureDifference(golden, smaller),
            "this picture is 1 x 2, the golden picture 2 x 2");
}

}  // namespace

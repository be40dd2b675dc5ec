// The beep's square wave and the screenshot key's numbered files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/display_adapter.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/speaker_sound.h"

namespace platform::sdl {
namespace {

// Checks the beep's samples one by one, and the naming, size and error handling of screenshots.
// The sound test is pure arithmetic and needs no audio device, while the screenshot tests share a
// fixture that starts each of them with an empty folder.
TEST(SpeakerSound, BeepIsASquareWaveOfItsFrequencyAndLength) {
  // The length is in milliseconds: 48000 samples a second for 250 ms makes 12000.
  const std::vector<std::int16_t> wave = squareWave(Beep{800, 250}, 48000, 1000);
  ASSERT_EQ(wave.size(), 12000u);  // a quarter of a second
  // 800 Hz at 48 kHz: 60 samples a period, 30 high then 30 low.
  for (std::size_t i = 0; i < wave.size(); ++i) {
    ASSERT_EQ(wave[i], (i % 60) < 30 ? 1000 : -1000) << i;
  }
  // A length of zero or less gives no samples at all.
  EXPECT_TRUE(squareWave(Beep{800, 0}, 48000, 1000).empty());
  EXPECT_TRUE(squareWave(Beep{800, -5}, 48000, 1000).empty());
  // Frequency 0 has no period to divide by, yet the beep keeps its length: 44100 samples a second
  // for 10 ms are 441 samples, all zero.
  const std::vector<std::int16_t> silent = squareWave(Beep{0, 10}, 44100, 1000);
  EXPECT_EQ(silent.size(), 441u);
  for (std::int16_t sample : silent) EXPECT_EQ(sample, 0);
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ =
        std::filesystem::temp_directory_path() /
        ("karnolith-shots-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A seed can repeat between runs, so files left under the same name are removed before the
    // folder is made anew.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void touch(const char* name) { std::ofstream(folder_ / name) << "x"; }
  std::filesystem::path folder_;
};

TEST_F(ScreenshotTest, NamesAreNumberedFromTheFirstFree) {
  EXPECT_EQ(nextScreenshotPath(folder_), folder_ / "karnolith-0001.png");
  touch("karnolith-0001.png");
  touch("karnolith-0003.png");
  // The first free number wins, not the one after the highest.
  EXPECT_EQ(nextScreenshotPath(folder_), folder_ / "karnolith-0002.png");
}

TEST_F(ScreenshotTest, WritesThePictureAtTheModesOwnSize) {
  DisplayAdapter display;
  ASSERT_TRUE(display.setMode(VideoMode::Cga04h));
  display.fillBox(0, 0, 9, 9, 3);
  std::string error;
  const auto first = saveScreenshot(display, folder_, error);
  ASSERT_TRUE(first) << error;
  const auto second = saveScreenshot(display, folder_, error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(first->filename(), "karnolith-0001.png");
  EXPECT_EQ(second->filename(), "karnolith-0002.png");
  // The PNG header's size: 320 x 200.
  std::ifstream file(*first, std::ios::binary);
  std::string header(24, '\0');
  file.read(header.data(), 24);
  EXPECT_EQ(header.substr(1, 3), "PNG");
  // The bytes are read as unsigned because a plain char may be signed: the height 200 is byte
  // 0xC8, which would otherwise turn negative. The width 320 is stored as 0, 0, 1, 64, giving 256
  // + 64.
  auto be32 = [&](int at) {
    return (static_cast<unsigned char>(header[at]) << 24) |
           (static_cast<unsigned char>(header[at + 1]) << 16) |
           (static_cast<unsigned char>(header[at + 2]) << 8) |
           static_cast<unsigned char>(header[at + 3]);
  };
  EXPECT_EQ(be32(16), 320);
  EXPECT_EQ(be32(20), 200);
}

TEST_F(ScreenshotTest, AnUnwritableFolderIsAnError) {
  DisplayAdapter display;
  std::string error;
  // The parent folder exists but this one does not, so the failure comes from the missing folder
  // and must leave a message in error.
  EXPECT_FALSE(saveScreenshot(display, folder_ / "missing", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform::sdl

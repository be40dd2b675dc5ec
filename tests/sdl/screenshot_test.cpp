// The screenshot key's numbered files.
#include "platform/sdl/screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/display_adapter.h"

namespace platform::sdl {
namespace {

// Gives each test an empty folder of its own, then checks how screenshots are numbered, what size
// is written and how a failure is reported. The numbering depends on the files already there, so
// leftovers would change the expected names.
class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    folder_ = std::filesystem::temp_directory_path() /
              ("karnolith-shots-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  void touch(const char* name) { std::ofstream(folder_ / name) << "x"; }
  std::filesystem::path folder_;
};

TEST_F(ScreenshotTest, NamesAreNumberedFromTheFirstFree) {
  // Asking for a name creates no file; only the touch below takes number 1. With 1 and 3 taken,
  // the gap at 2 is filled rather than going on to 4.
  EXPECT_EQ(nextScreenshotPath(folder_), folder_ / "karnolith-0001.png");
  touch("karnolith-0001.png");
  touch("karnolith-0003.png");
  EXPECT_EQ(nextScreenshotPath(folder_), folder_ / "karnolith-0002.png");
}

TEST_F(ScreenshotTest, WritesThePictureAtTheModesOwnSize) {
  DisplayAdapter display;
  ASSERT_TRUE(display.setMode(VideoMode::Cga04h));
  display.fillBox(0, 0, 9, 9, 3);
  std::string error;
  const auto first = saveScreenshot(display, folder_, error);
  ASSERT_TRUE(first) << error;
  // The same picture is saved again, so the new number must come from the first file being there.
  const auto second = saveScreenshot(display, folder_, error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(first->filename(), "karnolith-0001.png");
  EXPECT_EQ(second->filename(), "karnolith-0002.png");
  // The PNG header's size: 320 x 200.
  std::ifstream file(*first, std::ios::binary);
  // A PNG starts with 8 signature bytes, then the header chunk's length and type at 4 bytes each,
  // which puts the width at 16 and the height at 20.
  std::string header(24, '\0');
  file.read(header.data(), 24);
  EXPECT_EQ(header.substr(1, 3), "PNG");
  auto be32 = [&](std::size_t at) {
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
  // SetUp never makes this subfolder, so the save fails even for root, whom permissions would not
  // stop.
  EXPECT_FALSE(saveScreenshot(display, folder_ / "missing", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform::sdl

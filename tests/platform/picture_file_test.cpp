// Screen pictures: a PGM holds the attributes, a PNG the colours they show through the palette.
#include "platform/picture_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "support/child_process.h"
#include "support/golden_picture.h"

namespace platform {
namespace {

// Checks that a screen saved to disk holds the right pixels, and what a failed write leaves
// behind. Each test sets up a DisplayAdapter, then encodes it in memory or writes it to a file;
// the writers return nothing on success and a message on failure. The fixture's folder is named
// after the process id, so test processes running side by side do not meet in it, and it is
// removed with all its contents after each test.
class Dumps : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) / ("dumps_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
};

TEST_F(Dumps, APgmIsTheAttributesAtTheModesOwnSize) {
  struct Case {
    VideoMode mode;
    std::string_view header;
  };
  for (const Case& c : {Case{VideoMode::Vga12h, "P5\n640 480\n255\n"},
                        Case{VideoMode::Ega10h, "P5\n640 350\n255\n"},
                        Case{VideoMode::Cga04h, "P5\n320 200\n255\n"},
                        Case{VideoMode::Text03h, "P5\n640 400\n255\n"}}) {
    DisplayAdapter display;
    ASSERT_TRUE(display.setMode(c.mode));
    display.fillBox(2, 1, 5, 3, 13);
    const std::vector<std::uint8_t> bytes = encodePgm(display);
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(c.header.size())),
              c.header);
    // Everything after the header must be the frame buffer, one byte for each pixel, with nothing
    // behind it.
    const std::vector<std::uint8_t> pixels(bytes.begin() + static_cast<long>(c.header.size()),
                                           bytes.end());
    EXPECT_EQ(pixels, display.framebuffer());
    // Drawing keeps only the bits the mode has. 13 is binary 1101: with 16 colours it stays 13,
    // with the 4 of mode 04h it becomes 1. The mask relies on the number of colours being a power
    // of two.
    const int masked = 13 & (display.info().colors - 1);
    EXPECT_EQ(pixels[static_cast<std::size_t>(1 * display.width() + 2)], masked);
    EXPECT_EQ(pixels[0], 0);
  }
  DisplayAdapter display;
  ASSERT_TRUE(display.setMode(VideoMode::Ega10h));
  const std::filesystem::path path = folder_ / "ega.pgm";
  EXPECT_EQ(writePgm(path, display), std::nullopt);
  EXPECT_EQ(std::filesystem::file_size(path), encodePgm(display).size());
}

TEST_F(Dumps, APngShowsThePixelsThroughThePaletteInForce) {
  for (VideoMode mode : {VideoMode::Vga12h, VideoMode::Cga04h}) {
    DisplayAdapter display;
    ASSERT_TRUE(display.setMode(mode));
    // The palette is changed before the picture is written, so a writer that used a fixed colour
    // table would fail the comparison below.
    display.setAttributeColor(0, 42);
    display.setCgaBackground(1);
    for (int attribute = 0; attribute < 16; ++attribute)
      display.fillBox(attribute * 4, 0, attribute * 4 + 3, 7, attribute);
    const std::filesystem::path path = folder_ / "screen.png";
    ASSERT_EQ(writePng(path, display), std::nullopt);

    const std::optional<testing_support::RgbPicture> picture = testing_support::readPng(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, display.width());
    EXPECT_EQ(picture->height, display.height());
    EXPECT_EQ(picture->pixels, testing_support::screenColors(display).pixels);
  }
}

TEST_F(Dumps, AFileThatCannotBeWrittenGivesAMessageNamingIt) {
  DisplayAdapter display;
  const std::filesystem::path missing = folder_ / "no" / "such" / "folder";
  const std::optional<std::string> pgm = writePgm(missing / "a.pgm", display);
  const std::optional<std::string> png = writePng(missing / "a.png", display);
  // Both messages are dereferenced below, so the test must stop here if either is absent.
  ASSERT_TRUE(pgm && png);
  EXPECT_FALSE(testing_support::readPng(missing / "a.png"));
  EXPECT_NE(pgm->find("a.pgm"), std::string::npos) << *pgm;
  EXPECT_NE(png->find("a.png"), std::string::npos) << *png;
}

// A dump that cannot be written whole removes the file only when it made it itself: never a
// file that was there, nor a link (here to a device that is always full).
TEST_F(Dumps, AFailedDumpRemovesOnlyAFileItMade) {
  DisplayAdapter display;
  const std::filesystem::path link = folder_ / "full.png";
  // This device can be opened, but writing to it fails for want of space, so the failure comes
  // after the file is open.
  std::filesystem::create_symlink("/dev/full", link);
  const std::optional<std::string> full = writePng(link, display);
  ASSERT_TRUE(full);
  EXPECT_NE(full->find("No space left on device"), std::string::npos) << *full;
  EXPECT_TRUE(std::filesystem::is_symlink(link));

  const std::filesystem::path made = folder_ / "made.png";
  const std::filesystem::path there = folder_ / "there.pgm";
  // The unnamed stream is closed at the end of this statement, so the text is written before the
  // child starts.
  std::ofstream(there) << "a picture that was there";
  // Files of at most 100 bytes, as on a disk that is almost full.
  const int code = testing_support::inChild([&] {
    // The limit holds for a whole process, so it is set in a child and leaves the test program's
    // own files alone.
    const rlimit limit{100, 100};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 1;
    // Going over the limit raises SIGXFSZ, which by default kills the process; when it is ignored,
    // the write fails with the error looked for below.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::optional<std::string> png = writePng(made, display);
    const std::optional<std::string> pgm = writePgm(there, display);
    if (!png || png->find("File too large") == std::string::npos) return 2;
    if (!pgm) return 3;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(std::filesystem::exists(made)) << "the half-written picture was left";
  EXPECT_TRUE(std::filesystem::exists(there));
}

}  // namespace
}  // namespace platform

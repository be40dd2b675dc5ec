// The page's picture: the screen's colours and the pointer as the window shows them, and only
// the rows that changed handed over again.
#include "platform/web/page_picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pixel_index.h"
#include "platform/pointer_arrow.h"

namespace platform::web {
namespace {

// What the window shows: the framebuffer through the palette, the arrow over it, as RGBA.
std::vector<std::uint8_t> windowPicture(const DisplayAdapter& display, std::optional<Point> tip) {
  const Size size{display.width(), display.height()};
  std::vector<std::uint32_t> colors(pixelCount(size.width, size.height));
  display.toRgb(colors.data());
  if (tip) drawArrow(colors.data(), size, *tip, arrowFor(display.mode()));
  std::vector<std::uint8_t> rgba;
  for (const std::uint32_t color : colors) {
    rgba.insert(rgba.end(),
                {static_cast<std::uint8_t>(color >> 16), static_cast<std::uint8_t>(color >> 8),
                 static_cast<std::uint8_t>(color), 255});
  }
  return rgba;
}

std::vector<std::uint8_t> shown(const PagePicture& picture) {
  const std::size_t bytes = 4 * static_cast<std::size_t>(picture.size().width) *
                            static_cast<std::size_t>(picture.size().height);
  return std::vector<std::uint8_t>(picture.rgba(), picture.rgba() + bytes);
}

class PagePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display.setMode(VideoMode::Vga12h);
    display.fillBox(10, 20, 300, 200, 4);
    display.setAttributeColor(0, 10);  // a palette of the game's own
  }
  void expectShown(std::optional<Point> tip) {
    EXPECT_EQ(shown(picture), windowPicture(display, tip));
  }

  DisplayAdapter display;
  PagePicture picture;
};

TEST_F(PagePictureTest, TheFirstPictureIsWholeAndShowsThePalettesColours) {
  EXPECT_EQ(picture.update(display, std::nullopt), (RowBand{0, 480}));
  EXPECT_EQ(picture.size(), (Size{640, 480}));
  expectShown(std::nullopt);
  EXPECT_EQ(picture.update(display, std::nullopt), std::nullopt);  // nothing changed
}

TEST_F(PagePictureTest, OnlyTheRowsThatChangedAreNew) {
  picture.update(display, std::nullopt);
  display.setPixel(5, 100, 14);
  display.line(0, 103, 639, 103, 3);
  EXPECT_EQ(picture.update(display, std::nullopt), (RowBand{100, 4}));
  expectShown(std::nullopt);
}

TEST_F(PagePictureTest, ThePointerIsDrawnOverAndItsRowsFollowIt) {
  picture.update(display, std::nullopt);
  EXPECT_EQ(picture.update(display, Point{100, 190}), (RowBand{190, 16}));
  expectShown(Point{100, 190});
  // Drawing under the pointer keeps it on top.
  display.fillBox(90, 195, 120, 198, 2);
  EXPECT_EQ(picture.update(display, Point{100, 190}), (RowBand{195, 4}));
  expectShown(Point{100, 190});
  // Moving it renews the rows it left and the rows it came to.
  EXPECT_EQ(picture.update(display, Point{300, 300}), (RowBand{190, 126}));
  expectShown(Point{300, 300});
  // At the edge it is cut off; hidden, its rows are the screen's again.
  EXPECT_EQ(picture.update(display, Point{635, 470}), (RowBand{300, 180}));
  expectShown(Point{635, 470});
  EXPECT_EQ(picture.update(display, std::nullopt), (RowBand{470, 10}));
  expectShown(std::nullopt);
}

TEST_F(PagePictureTest, ANewPaletteOrModeRenewsEveryRow) {
  picture.update(display, std::nullopt);
  display.setAttributeColor(4, 36);
  EXPECT_EQ(picture.update(display, std::nullopt), (RowBand{0, 480}));
  expectShown(std::nullopt);

  display.setMode(VideoMode::Cga04h);
  display.fillBox(0, 0, 50, 50, 3);
  EXPECT_EQ(picture.update(display, Point{20, 30}), (RowBand{0, 200}));
  expectShown(Point{20, 30});

  picture.invalidate();
  EXPECT_EQ(picture.update(display, Point{20, 30}), (RowBand{0, 200}));
}

}  // namespace
}  // namespace platform::web

// The screen's movie: frames of the rectangle that changed on the 20 ms grid, their delays and
// colours, a text screen centred in the first graphics picture, nothing for what did not change.
#include "platform/headless/screen_movie.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/pc.h"
#include "platform/pixel_index.h"
#include "support/test_machine.h"

namespace platform::headless {
namespace {

// The frames as the movie hands them on, each with the pixels of its rectangle.
class FrameLog final : public MovieSink {
 public:
  struct Logged {
    Rect area;
    std::vector<std::uint8_t> pixels;
    MovieColors colors;
    std::int64_t delayUs;
  };
  void begin(Size picture, const MovieColors& /*colors*/) override { size = picture; }
  void frame(const MovieFrame& frame) override {
    Logged logged{frame.area, {}, frame.colors, frame.delayUs};
    for (int y = frame.area.y; y < frame.area.y + frame.area.height; ++y) {
      const std::uint8_t* row = frame.pixels + pixelIndex(frame.area.x, y, frame.stride);
      logged.pixels.insert(logged.pixels.end(), row, row + frame.area.width);
    }
    frames.push_back(std::move(logged));
  }
  void end() override { ended = true; }

  Size size{0, 0};
  std::vector<Logged> frames;
  bool ended = false;
};

// A PC played by `script`, looked at by the movie; `draw` runs at the script's keys.
struct Filmed {
  explicit Filmed(std::string_view script)
      : player(parseScript(script).script.value()), movie(log) {
    player.setObserver(&movie);
    pc.attach(&player);
    pc.setMode(VideoMode::Vga12h);
  }
  // Reads keys until the script runs out, drawing at each key; then the movie ends.
  void run(const std::function<void(Pc&, char)>& draw) {
    testing_support::runUntilEnd([&] {
      while (true) {
        if (const std::optional<KeyStroke> key = pc.readKey()) {
          draw(pc, static_cast<char>(key->character));
        } else {
          pc.waitForInput();
        }
      }
    });
    movie.finish(pc);
  }

  Pc pc;
  FrameLog log;
  HeadlessFrontEnd player;
  ScreenMovie movie;
};

TEST(ScreenMovie, AFrameHoldsTheChangedRectangleAndStaysUntilTheNextChange) {
  Filmed filmed("wait 0.5\nkey a\nwait 0.5\nkey b\nwait 0.25\nkey c\nwait 0.3\n");
  filmed.run([](Pc& pc, char key) {
    if (key == 'a') pc.display().setPixel(10, 20, 4);
    if (key == 'b') pc.display().fillBox(100, 50, 102, 51, 4);
    if (key == 'c') pc.display().setPixel(10, 20, 4);  // the same pixel again: nothing new
  });
  const std::vector<FrameLog::Logged>& frames = filmed.log.frames;
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(filmed.log.size, (Size{640, 480}));
  EXPECT_EQ(frames[0].area, (Rect{0, 0, 640, 480}));
  EXPECT_EQ(frames[1].area, (Rect{10, 20, 1, 1}));
  EXPECT_EQ(frames[1].pixels, std::vector<std::uint8_t>{4});
  EXPECT_EQ(frames[2].area, (Rect{100, 50, 3, 2}));
  // Keys are read 1 ms after their time; the frames come at the next 20 ms.
  EXPECT_EQ(frames[0].delayUs, 520000);
  EXPECT_EQ(frames[1].delayUs, 500000);
  EXPECT_EQ(frames[2].delayUs, 240000);  // to the end of the run (at the last key), to the grid
  EXPECT_TRUE(filmed.log.ended);
}

TEST(ScreenMovie, APaletteChangeIsAWholeFrameWithItsOwnColours) {
  Filmed filmed("wait 0.1\nkey a\nwait 0.1\n");
  filmed.run([](Pc& pc, char) { pc.display().setAttributeColor(1, 63); });
  ASSERT_EQ(filmed.log.frames.size(), 2u);
  EXPECT_EQ(filmed.log.frames[1].area, (Rect{0, 0, 640, 480}));
  EXPECT_EQ(filmed.log.frames[1].colors.rgb[1], 0xFFFFFFu);
  EXPECT_NE(filmed.log.frames[0].colors.rgb[1], 0xFFFFFFu);
}

TEST(ScreenMovie, ATextScreenIsShownCentredInTheFirstGraphicsPicture) {
  Filmed filmed("wait 0.1\nkey a\nwait 0.1\n");
  filmed.run([](Pc& pc, char) {
    pc.setMode(VideoMode::Text03h);
    pc.display().setTextBackground(3);
    pc.display().clearScreen();
  });
  ASSERT_EQ(filmed.log.frames.size(), 2u);
  const FrameLog::Logged& text = filmed.log.frames[1];
  ASSERT_EQ(text.area, (Rect{0, 0, 640, 480}));
  EXPECT_EQ(text.pixels[pixelIndex(0, 39, 640)], text.colors.black);  // above the 400 rows
  EXPECT_EQ(text.pixels[pixelIndex(0, 40, 640)], 3);
  EXPECT_EQ(text.pixels[pixelIndex(639, 439, 640)], 3);
  EXPECT_EQ(text.pixels[pixelIndex(639, 440, 640)], text.colors.black);
}

TEST(ScreenMovie, ThePointersBlackAndWhiteAreAddedWhereThePaletteLacksThem) {
  struct Case {
    const char* what;
    std::function<void(DisplayAdapter&)> set;
    std::size_t size;
    std::uint8_t black;
    std::uint8_t white;
  };
  const std::vector<Case> cases{
      {"VGA's standard palette", [](DisplayAdapter& d) { d.setMode(VideoMode::Vga12h); }, 16, 0,
       15},
      {"CGA palette 1, bright", [](DisplayAdapter& d) { d.setMode(VideoMode::Cga04h); }, 4, 0, 3},
      {"CGA palette 0: no white",
       [](DisplayAdapter& d) {
         d.setMode(VideoMode::Cga04h);
         d.setCgaPalette(0);
       },
       8, 0, 4},
      {"no black, no white",
       [](DisplayAdapter& d) {
         d.setMode(VideoMode::Vga12h);
         d.setAttributeColor(0, 1);
         d.setAttributeColor(15, 1);
       },
       32, 16, 17},
  };
  for (const Case& c : cases) {
    DisplayAdapter display;
    c.set(display);
    const MovieColors colors = movieColorsOf(display);
    EXPECT_EQ(colors.rgb.size(), c.size) << c.what;
    EXPECT_EQ(colors.black, c.black) << c.what;
    EXPECT_EQ(colors.white, c.white) << c.what;
    EXPECT_EQ(colors.rgb[colors.black], 0x000000u) << c.what;
    EXPECT_EQ(colors.rgb[colors.white], 0xFFFFFFu) << c.what;
  }
}

}  // namespace
}  // namespace platform::headless

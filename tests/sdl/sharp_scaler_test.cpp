// The sharp scaler: whole factors stay nearest neighbour, others blend only at pixel edges.
#include "platform/sdl/sharp_scaler.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/pixel_index.h"

namespace platform::sdl {
namespace {

TEST(SharpScaler, WholeFactorsArePlainNearestNeighbour) {
  for (const auto& [source, target] : {std::pair{640, 640}, {640, 1280}, {320, 960}, {200, 800}}) {
    const std::vector<AxisSample> samples = sharpAxis(source, target);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(target));
    const int factor = target / source;
    for (int i = 0; i < target; ++i) {
      EXPECT_EQ(samples[static_cast<std::size_t>(i)], (AxisSample{i / factor, i / factor, 0}))
          << source << "->" << target;
    }
  }
}

// Along one axis, at a factor of 2 or more: each source pixel covers a run of whole target
// pixels, the runs differ in length by at most one, and between two runs at most one target
// pixel is blended.
void expectSharp(int source, int target) {
  const std::vector<AxisSample> samples = sharpAxis(source, target);
  ASSERT_EQ(samples.size(), static_cast<std::size_t>(target));
  std::map<int, int> run;  // source pixel -> target pixels showing it alone
  int blendedInARow = 0;
  int previous = 0;
  for (const AxisSample& s : samples) {
    EXPECT_GE(s.first, previous) << "in order";
    previous = s.first;
    if (s.weightSecond == 0) {
      EXPECT_EQ(s.first, s.second);
      ++run[s.first];
      blendedInARow = 0;
    } else {
      EXPECT_EQ(s.second, s.first + 1) << "neighbours only";
      EXPECT_LT(s.weightSecond, 256);
      EXPECT_LE(++blendedInARow, 1) << source << "->" << target;
    }
  }
  ASSERT_EQ(run.size(), static_cast<std::size_t>(source)) << "every source pixel shows";
  int shortest = target;
  int longest = 0;
  for (const auto& [pixel, length] : run) {
    shortest = std::min(shortest, length);
    longest = std::max(longest, length);
  }
  EXPECT_LE(longest - shortest, 1) << source << "->" << target << ": uneven rows";
}

TEST(SharpScaler, OtherFactorsBlendAtMostOnePixelAtEachEdge) {
  expectSharp(350, 960);   // EGA rows stretched to 4:3 at twice the size
  expectSharp(200, 480);   // CGA rows
  expectSharp(400, 960);   // the text mode's rows
  expectSharp(350, 1080);  // EGA full screen on a 1080-line desktop
  expectSharp(640, 1440);
  expectSharp(320, 1001);
}

TEST(SharpScaler, BelowTwiceTheSizeEdgesBlendTheirNeighboursOnly) {
  // Each source pixel is less than two target pixels wide, so some show only in blends; a
  // blend still mixes two neighbours, and its weight follows the position.
  for (const auto& [source, target] : {std::pair{350, 480}, {400, 480}, {640, 1001}}) {
    const std::vector<AxisSample> samples = sharpAxis(source, target);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(target));
    EXPECT_EQ(samples.front().first, 0);
    EXPECT_EQ(samples.back().second, source - 1);
    for (std::size_t i = 1; i < samples.size(); ++i) {
      const AxisSample& a = samples[i - 1];
      const AxisSample& b = samples[i];
      EXPECT_TRUE(b.weightSecond == 0 ? b.second == b.first : b.second == b.first + 1);
      // The source position a target pixel shows never goes back.
      EXPECT_LE(a.first * 256 + a.weightSecond, b.first * 256 + b.weightSecond) << i;
    }
  }
}

TEST(SharpScaler, PictureKeepsItsColoursInsideTheBlocks) {
  // Four pixels, each its own colour, scaled to 5 x 7 (factors 2.5 and 3.5).
  const std::uint32_t source[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  std::vector<std::uint32_t> out(pixelCount(7, 7),
                                 0xDEADBE);  // pitch 7: the last two stay untouched
  scaleSharp(Picture{source, 2, 2, 2}, Target{out.data(), 5, 7, 7});
  EXPECT_EQ(out[0], 0xFF0000u);
  EXPECT_EQ(out[1], 0xFF0000u);
  EXPECT_EQ(out[3], 0x00FF00u);
  EXPECT_EQ(out[4], 0x00FF00u);
  EXPECT_EQ(out[6 * 7 + 0], 0x0000FFu);
  EXPECT_EQ(out[6 * 7 + 4], 0xFFFFFFu);
  const std::uint32_t middle = out[2];  // between red and green: a blend of the two only
  EXPECT_EQ(middle & 0x0000FF, 0u);
  EXPECT_GT(middle & 0xFF0000, 0u);
  EXPECT_GT(middle & 0x00FF00, 0u);
  for (std::size_t y = 0; y < 7; ++y) {
    EXPECT_EQ(out[y * 7 + 5], 0xDEADBEu);
    EXPECT_EQ(out[y * 7 + 6], 0xDEADBEu);
  }
}

TEST(SharpScaler, WholeScaleCopiesEachPixelIntoABlock) {
  std::vector<std::uint32_t> source(pixelCount(320, 200));
  for (std::size_t i = 0; i < source.size(); ++i) {
    source[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
  }
  std::vector<std::uint32_t> out(pixelCount(960, 600));
  scaleSharp(Picture{source.data(), 320, 200, 320}, Target{out.data(), 960, 600, 960});
  for (std::size_t y = 0; y < 600; ++y) {
    for (std::size_t x = 0; x < 960; ++x) {
      ASSERT_EQ(out[y * 960 + x], source[(y / 3) * 320 + x / 3]) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace platform::sdl

namespace platform::sdl {
namespace {

// A picture scaled whole, then a part of the source changed and only the target area of that
// part drawn again, must equal the changed picture scaled whole: the area holds every target
// pixel the part shows, and the pixels drawn there are exact.
TEST(SharpScaler, RedrawingTheAreaOfAChangeGivesTheWholeScaledPicture) {
  struct Case {
    Size source;
    Size target;
    Rect changed;
  };
  const Case cases[] = {
      {{320, 200}, {517, 388}, {10, 20, 1, 1}},    {{320, 200}, {517, 388}, {0, 0, 8, 8}},
      {{320, 200}, {517, 388}, {312, 192, 8, 8}},  {{640, 480}, {1280, 960}, {100, 50, 11, 16}},
      {{640, 480}, {640, 480}, {633, 470, 7, 10}}, {{640, 350}, {1000, 750}, {33, 17, 40, 3}},
      {{640, 480}, {917, 688}, {-5, 470, 20, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target.width << "x" << c.target.height << " at "
                                    << c.changed.x << "," << c.changed.y);
    const std::size_t count = platform::pixelCount(c.source.width, c.source.height);
    std::vector<std::uint32_t> source(count);
    for (std::size_t i = 0; i < count; ++i) {
      source[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
    }
    const std::size_t targetCount = platform::pixelCount(c.target.width, c.target.height);
    std::vector<std::uint32_t> shown(targetCount);
    const Target whole{shown.data(), c.target.width, c.target.height, c.target.width};
    scaleSharp(Picture{source.data(), c.source.width, c.source.height, c.source.width}, whole);

    for (int y = std::max(c.changed.y, 0);
         y < std::min(c.changed.y + c.changed.height, c.source.height); ++y) {
      for (int x = std::max(c.changed.x, 0);
           x < std::min(c.changed.x + c.changed.width, c.source.width); ++x) {
        source[platform::pixelIndex(x, y, c.source.width)] ^= 0xFFFFFF;
      }
    }
    SharpScaler scaler(c.source, c.target);
    const Rect area = scaler.targetAreaOf(c.changed);
    ASSERT_GT(area.width, 0);
    scaler.draw([&](int y, int x, int) { return source.data() + pixelIndex(x, y, c.source.width); },
                area,
                Target{shown.data() + pixelIndex(area.x, area.y, c.target.width), area.width,
                       area.height, c.target.width});

    std::vector<std::uint32_t> expected(targetCount);
    scaleSharp(Picture{source.data(), c.source.width, c.source.height, c.source.width},
               Target{expected.data(), c.target.width, c.target.height, c.target.width});
    for (std::size_t i = 0; i < targetCount; ++i) {
      ASSERT_EQ(shown[i], expected[i])
          << "target pixel " << i % static_cast<std::size_t>(c.target.width) << ","
          << i / static_cast<std::size_t>(c.target.width);
    }
    // No more than the part's own blocks and a blended pixel at each edge.
    const double scaleX = static_cast<double>(c.target.width) / c.source.width;
    EXPECT_LE(area.width, c.changed.width * scaleX + 2 * scaleX + 2);
  }
}

}  // namespace
}  // namespace platform::sdl

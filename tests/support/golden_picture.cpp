// Golden pictures: a whole screen compared with a small indexed PNG kept in tests/data/golden.
#include "support/golden_picture.h"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/headless/dump.h"

namespace testing_support {
namespace {

std::filesystem::path goldenPath(std::string_view name) {
  return std::filesystem::path(KARNOLITH_TEST_DATA) / "golden" / (std::string(name) + ".png");
}

bool updating() {
  const char* update = std::getenv("KARNOLITH_UPDATE_GOLDEN");
  return update != nullptr && std::string_view(update) == "1";
}

}  // namespace

std::optional<RgbPicture> readPng(const std::filesystem::path& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  RgbPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  picture.pixels.reserve(bytes.size() / 3);
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    picture.pixels.push_back(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 |
                             bytes[i + 2]);
  return picture;
}

RgbPicture screenColors(const platform::DisplayAdapter& display) {
  RgbPicture picture{display.width(), display.height(), {}};
  picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                        static_cast<std::size_t>(picture.height));
  display.toRgb(picture.pixels.data());
  return picture;
}

::testing::AssertionResult matchesGoldenPicture(const platform::DisplayAdapter& display,
                                                std::string_view name) {
  const std::filesystem::path golden = goldenPath(name);
  if (updating()) {
    std::filesystem::create_directories(golden.parent_path());
    if (std::optional<std::string> error = platform::headless::writePng(golden, display))
      return ::testing::AssertionFailure() << *error;
    return ::testing::AssertionSuccess() << "wrote " << golden;
  }

  const std::optional<RgbPicture> expected = readPng(golden);
  if (!expected)
    return ::testing::AssertionFailure()
           << "no golden picture " << golden << " (make it with KARNOLITH_UPDATE_GOLDEN=1)";
  const RgbPicture actual = screenColors(display);
  std::string difference;
  if (actual.width != expected->width || actual.height != expected->height) {
    difference = "the screen is " + std::to_string(actual.width) + " x " +
                 std::to_string(actual.height) + ", the golden picture " +
                 std::to_string(expected->width) + " x " + std::to_string(expected->height);
  } else {
    std::size_t differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
      if (actual.pixels[i] != expected->pixels[i] && differing++ == 0) first = i;
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    const int x = static_cast<int>(first % static_cast<std::size_t>(actual.width));
    const int y = static_cast<int>(first / static_cast<std::size_t>(actual.width));
    difference = std::to_string(differing) + " pixels differ, the first at (" + std::to_string(x) +
                 ", " + std::to_string(y) + ")";
  }
  const std::filesystem::path actualPath =
      std::filesystem::path(::testing::TempDir()) / (std::string(name) + ".actual.png");
  const std::optional<std::string> error = platform::headless::writePng(actualPath, display);
  return ::testing::AssertionFailure() << name << ": " << difference << "; the screen is in "
                                       << (error ? *error : actualPath.string());
}

}  // namespace testing_support

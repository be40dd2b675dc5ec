// Golden pictures: whole screens compared pixel for pixel with small PNGs in tests/data/golden.
#include "support/golden_picture.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/picture_file.h"

namespace testing_support {
namespace {

// Compares screens with stored PNGs and says in words where they differ. matchesGoldenPicture
// writes the display to a PNG and hands it to matchesGoldenFile, which finds the golden file by
// name, reads both back through readPng and lets pictureDifference judge the pixels. When the
// environment asks for an update, the golden file is replaced instead of checked. Comparing
// decoded pixels rather than file bytes keeps the result independent of how the PNG was
// compressed.
std::string colorText(std::uint32_t color) {
  char text[8];
  // The mask limits the number to six digits, so with the # and the closing zero it exactly fills
  // the 8 bytes.
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(color & 0xFFFFFF));
  return text;
}

}  // namespace

std::filesystem::path goldenPath(std::string_view name) {
  return std::filesystem::path(KARNOLITH_TEST_DATA) / "golden" / (std::string(name) + ".png");
}

bool updatingGoldenPictures() {
  const char* update = std::getenv("KARNOLITH_UPDATE_GOLDEN");
  // Only the exact value 1 turns updating on; an empty value or any other text leaves the check in
  // force.
  return update != nullptr && std::string_view(update) == "1";
}

std::optional<RgbPicture> readPng(const std::filesystem::path& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  // libpng refuses the image unless the version is set and the rest is zeroed first.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // The format must be set between the two read steps, because PNG_IMAGE_SIZE below depends on it:
  // three bytes a pixel, so 320 x 200 needs 192000.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  RgbPicture picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
  picture.pixels.reserve(bytes.size() / 3);
  // Bytes 0x12, 0x34, 0x56 become 0x123456, the same layout colorText prints.
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3)
    picture.pixels.push_back(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 |
                             bytes[i + 2]);
  return picture;
}

RgbPicture screenColors(const platform::DisplayAdapter& display) {
  RgbPicture picture{display.width(), display.height(), {}};
  // toRgb writes through a bare pointer, so the room for every pixel must exist before the call.
  picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                        static_cast<std::size_t>(picture.height));
  display.toRgb(picture.pixels.data());
  return picture;
}

std::optional<std::string> pictureDifference(const RgbPicture& golden, const RgbPicture& actual) {
  // Sizes are settled first; the loop below uses one index for both pictures and relies on their
  // having equally many pixels.
  if (actual.width != golden.width || actual.height != golden.height) {
    return "this picture is " + std::to_string(actual.width) + " x " +
           std::to_string(actual.height) + ", the golden picture " + std::to_string(golden.width) +
           " x " + std::to_string(golden.height);
  }
  std::size_t differing = 0;
  std::size_t first = 0;
  for (std::size_t i = 0; i < actual.pixels.size(); ++i) {
    // The count rises only when the pixels differ, and its old value is 0 just once, so first
    // keeps the earliest difference.
    if (actual.pixels[i] != golden.pixels[i] && differing++ == 0) first = i;
  }
  if (differing == 0) return std::nullopt;
  const std::size_t width = static_cast<std::size_t>(actual.width);
  // The index turns back into a column and a row: at width 320, index 650 is (10, 2).
  return std::to_string(differing) + " pixels differ, the first at (" +
         std::to_string(first % width) + ", " + std::to_string(first / width) +
         "): the golden picture has " + colorText(golden.pixels[first]) + " there, this one " +
         colorText(actual.pixels[first]);
}

::testing::AssertionResult matchesGoldenFile(const std::filesystem::path& actual) {
  // The golden file is found by the file name without its extension, so both files must share it.
  const std::string name = actual.stem().string();
  const std::filesystem::path golden = goldenPath(name);
  if (updatingGoldenPictures()) {
    // A picture whose pixels are unchanged keeps its file, bytes and all, whatever the encoder.
    const std::optional<RgbPicture> old = readPng(golden);
    const std::optional<RgbPicture> now = readPng(actual);
    // If either file cannot be read, this is passed over and the copy below goes ahead, which is
    // how a new golden picture comes about.
    if (old && now && !pictureDifference(*old, *now)) return ::testing::AssertionSuccess();
    std::filesystem::create_directories(golden.parent_path());
    std::error_code error;
    std::filesystem::copy_file(actual, golden, std::filesystem::copy_options::overwrite_existing,
                               error);
    if (error)
      return ::testing::AssertionFailure() << "cannot write " << golden << ": " << error.message();
    return ::testing::AssertionSuccess() << "wrote " << golden;
  }
  const std::optional<RgbPicture> expected = readPng(golden);
  if (!expected)
    return ::testing::AssertionFailure()
           << "no golden picture " << golden
           << " (make it with tools/dev.sh goldens, which sets KARNOLITH_UPDATE_GOLDEN=1)";
  const std::optional<RgbPicture> picture = readPng(actual);
  if (!picture) return ::testing::AssertionFailure() << "cannot read " << actual;
  // The picture just drawn is left in place, so the path in the message can be opened and looked
  // at.
  if (const std::optional<std::string> difference = pictureDifference(*expected, *picture))
    return ::testing::AssertionFailure() << name << ": " << *difference << "; see " << actual;
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult matchesGoldenPicture(const platform::DisplayAdapter& display,
                                                std::string_view name) {
  // The picture drawn now stays in the build tree, where a failure's message points to it and
  // no other user's run of the tests can stand in its way.
  const std::filesystem::path pictures = KARNOLITH_TEST_PICTURES;
  std::error_code madeFolder;
  std::filesystem::create_directories(pictures, madeFolder);
  if (madeFolder)
    return ::testing::AssertionFailure()
           << "cannot make " << pictures << ": " << madeFolder.message();
  // Named like the golden picture, because matchesGoldenFile derives the golden path from this
  // name.
  const std::filesystem::path actual = pictures / (std::string(name) + ".png");
  // writePng returns an error text on failure and nothing on success, so a value here means there
  // is no picture to compare.
  if (const std::optional<std::string> error = platform::writePng(actual, display))
    return ::testing::AssertionFailure() << *error;
  return matchesGoldenFile(actual);
}

}  // namespace testing_support

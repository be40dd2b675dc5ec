// Where a desktop player's screenshots go, from what xdg-user-dir answers and HOME.
#include "launcher/pictures_folder.h"

#include <gtest/gtest.h>

namespace {

using launcher::screenshotFolderOf;

TEST(ScreenshotFolder, ThePicturesFolderElseHomePictures) {
  struct Case {
    std::optional<std::string> answer;
    const char* home;
    std::optional<std::filesystem::path> folder;
  };
  const Case cases[] = {
      {"/home/ann/Bilder\n", "/home/ann", "/home/ann/Bilder/Karnolith"},
      {"/srv/pictures", nullptr, "/srv/pictures/Karnolith"},
      // No pictures folder set up: xdg-user-dir names the home folder itself.
      {"/home/ann\n", "/home/ann", "/home/ann/Pictures/Karnolith"},
      {"/home/ann/\n", "/home/ann", "/home/ann/Pictures/Karnolith"},
      {"", "/home/ann", "/home/ann/Pictures/Karnolith"},
      {"Pictures\n", "/home/ann", "/home/ann/Pictures/Karnolith"},
      {std::nullopt, "/home/ann", "/home/ann/Pictures/Karnolith"},
      {std::nullopt, "", std::nullopt},
      {std::nullopt, "relative", std::nullopt},
      {std::nullopt, nullptr, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.value_or("(none)"));
    EXPECT_EQ(screenshotFolderOf(c.answer, c.home), c.folder);
  }
}

}  // namespace

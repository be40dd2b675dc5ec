// The data folder: made when missing, and every reason it cannot be used named.
#include "launcher/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/test_folder.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;

// Runs prepareDataFolder on real folders: no value means the folder can be used, and a string says
// why it cannot. The tests build what they need under a root of their own and remove it at the
// end.
TEST(DataFolder, IsMadeWithTheFoldersAboveIt) {
  const fs::path root = testing_support::freshTestFolder("karnolith-data-folder-");
  EXPECT_EQ(prepareDataFolder(root), std::nullopt);
  EXPECT_EQ(prepareDataFolder(root / "made" / "in" / "steps"), std::nullopt);
  EXPECT_TRUE(fs::is_directory(root / "made" / "in" / "steps"));
  // The target is relative to the link's own folder, so this leads to root/made; a link to a
  // folder is as good as the folder.
  fs::create_directory_symlink("made", root / "link");
  EXPECT_EQ(prepareDataFolder(root / "link"), std::nullopt);
  fs::remove_all(root);
}

TEST(DataFolder, SaysWhatStandsInItsWay) {
  const fs::path root = testing_support::freshTestFolder("karnolith-data-folder-");
  std::ofstream(root / "file") << "x";
  ::mkfifo((root / "fifo").c_str(), 0644);
  fs::create_symlink("nowhere", root / "dangling");
  fs::create_symlink("file", root / "file-link");
  fs::create_directory(root / "locked");
  ::chmod((root / "locked").c_str(), 0555);
  struct Case {
    fs::path folder;
    std::string reason;
  };
  // The reason says "it" when the asked path itself is in the way, and gives the full path when
  // the trouble lies in a folder above.
  const std::vector<Case> cases{
      {root / "file", "it is a file, not a folder"},
      {root / "fifo", "it is a FIFO, not a folder"},
      {root / "file-link", "it is a link to a file, not a folder"},
      {root / "dangling", "it is a link to nowhere, which does not exist"},
      {root / "file" / "sub", (root / "file").string() + " is a file, not a folder"},
      {root / "dangling" / "sub",
       (root / "dangling").string() + " is a link to nowhere, which does not exist"},
      {root / "locked" / "sub", "no permission to make folders in " + (root / "locked").string()},
  };
  ::chmod(root.c_str(), 0755);
  for (const Case& c : cases) {
    // Root ignores permission bits, so the locked case needs an ordinary user. The child hands
    // back just an exit code; the message below therefore asks again, and is evaluated on failure
    // alone.
    const int code =
        testing_support::inChild([&] { return prepareDataFolder(c.folder) == c.reason ? 0 : 1; },
                                 testing_support::RunAs::NobodyWhenRoot);
    EXPECT_EQ(code, 0) << c.folder << ": " << prepareDataFolder(c.folder).value_or("made");
  }
  EXPECT_FALSE(fs::exists(root / "locked" / "sub"));
  fs::remove_all(root);
}

}  // namespace
}  // namespace launcher

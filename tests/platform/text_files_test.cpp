// Reads and safe replacement of files in the program's directory, including the failures.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/text_files.h"

namespace {

namespace fs = std::filesystem;
using platform::FileStatus;
using platform::FileStore;

class FileStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "karnolith-files-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory = pattern;
  }
  void TearDown() override {
    fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(directory);
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(directory / name, std::ios::binary) << bytes;
  }
  std::string contents(const std::string& name) {
    std::ifstream in(directory / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  std::size_t entries() {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(directory), {}));
  }

  fs::path directory;
};

TEST_F(FileStoreTest, ReadsWholeFilesAndTellsAMissingOne) {
  FileStore files(directory);
  write("zr.def", std::string("line\r\n 10 \r\n\0end", 17));
  const auto found = files.read("zr.def");
  EXPECT_EQ(found.status, FileStatus::Ok);
  EXPECT_EQ(found.bytes, std::string("line\r\n 10 \r\n\0end", 17));
  EXPECT_EQ(files.read("zr.tmp").status, FileStatus::NotFound);
}

TEST_F(FileStoreTest, ADirectoryIsAnErrorNamingTheFile) {
  FileStore files(directory);
  fs::create_directory(directory / "zr.def");
  const auto result = files.read("zr.def");
  EXPECT_EQ(result.status, FileStatus::Error);
  EXPECT_NE(result.message.find("zr.def"), std::string::npos) << result.message;
  EXPECT_NE(result.message.find("directory"), std::string::npos) << result.message;
}

TEST_F(FileStoreTest, ReplaceWritesExactBytesAndLeavesNoTemporaryFile) {
  FileStore files(directory);
  write("zr.tmp", "old contents that are longer");
  const std::string bytes = std::string("\"\"\r\n 10 \r\n", 10) + std::string(1, '\0') + "x";
  const auto result = files.replace("zr.tmp", bytes);
  EXPECT_TRUE(result.ok) << result.message;
  EXPECT_EQ(contents("zr.tmp"), bytes);
  EXPECT_EQ(entries(), 1u);
  EXPECT_TRUE(files.replace("zr.new", "").ok);
  EXPECT_EQ(contents("zr.new"), "");
}

TEST_F(FileStoreTest, ReplaceKeepsTheOldFilesPermissions) {
  FileStore files(directory);
  write("zr.def", "old");
  fs::permissions(directory / "zr.def",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(files.replace("zr.def", "new").ok);
  EXPECT_EQ(fs::status(directory / "zr.def").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileStoreTest, FailedReplaceLeavesTheOldFileWhole) {
  FileStore files(directory);
  fs::create_directory(directory / "zr.tmp");  // a directory in the way of the file
  write("zr.tmp/inside", "kept");
  const auto blocked = files.replace("zr.tmp", "new");
  EXPECT_FALSE(blocked.ok);
  EXPECT_NE(blocked.message.find("zr.tmp"), std::string::npos) << blocked.message;
  EXPECT_EQ(contents("zr.tmp/inside"), "kept");
  EXPECT_EQ(entries(), 1u);  // no temporary file left behind
}

// Root may write into any directory, so there the check runs in a child that gives up root.
TEST_F(FileStoreTest, ReplaceInAReadOnlyDirectoryLeavesTheOldFileWhole) {
  write("zr.def", "old file");
  fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
  fs::permissions(directory / "zr.def", fs::perms::owner_read | fs::perms::owner_write |
                                            fs::perms::group_read | fs::perms::others_read);
  auto check = [this]() -> int {
    FileStore files(directory);
    const auto result = files.replace("zr.def", "new");
    if (result.ok) return 1;
    if (result.message.find("zr.def") == std::string::npos) return 2;
    if (result.message.find("Permission denied") == std::string::npos) return 3;
    return contents("zr.def") == "old file" ? 0 : 4;
  };
  if (::geteuid() != 0) {
    EXPECT_EQ(check(), 0);
  } else {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(::setgid(65534) == 0 && ::setuid(65534) == 0 ? check() : 9);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  EXPECT_EQ(contents("zr.def"), "old file");
  EXPECT_EQ(entries(), 1u);
}

// A full disk: a 16 KiB file system, mounted in a child's own mount namespace so that it goes
// away with the child. Skipped where the test may not mount.
TEST_F(FileStoreTest, ReplaceOnAFullDiskLeavesTheOldFileWhole) {
  constexpr int kCannotMount = 77;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", directory.c_str(), "tmpfs", 0, "size=16k") != 0) {
      _exit(kCannotMount);
    }
    write("zr.tmp", "old game");
    FileStore files(directory);
    const auto result = files.replace("zr.tmp", std::string(256 * 1024, 'x'));
    auto code = [&]() -> int {
      if (result.ok) return 1;
      if (result.message.find("zr.tmp") == std::string::npos) return 2;
      if (result.message.find("No space left on device") == std::string::npos) return 3;
      if (contents("zr.tmp") != "old game") return 4;
      return entries() == 1 ? 0 : 5;
    };
    _exit(code());
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == kCannotMount) GTEST_SKIP() << "no permission to mount a file system";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(FileStoreTest, AMissingDirectoryFailsWithAMessage) {
  FileStore files(directory / "no such folder");
  EXPECT_EQ(files.read("zr.def").status, FileStatus::NotFound);
  const auto result = files.replace("zr.def", "x");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.message.find("No such file or directory"), std::string::npos) << result.message;
}

}  // namespace

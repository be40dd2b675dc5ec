// Reads and safe replacement of files in the program's directory, including the failures.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/text_files.h"
#include "support/child_process.h"

namespace {

namespace fs = std::filesystem;
using platform::FileStatus;
using platform::FileStore;
using testing_support::inChild;
using testing_support::RunAs;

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
  // Sets an entry's times (a link's own, not its target's) `seconds` into the past.
  void age(const std::string& name, int seconds) {
    const timespec then{std::time(nullptr) - seconds, 0};
    const timespec times[2]{then, then};
    ASSERT_EQ(::utimensat(AT_FDCWD, (directory / name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
  }

  fs::path directory;
};

constexpr FileStore::Temporaries kBothWays[]{FileStore::Temporaries::Unnamed,
                                             FileStore::Temporaries::Named};

TEST_F(FileStoreTest, ReadsWholeFilesAndTellsAMissingOne) {
  FileStore files(directory);
  write("zr.def", std::string("line\r\n 10 \r\n\0end", 16));
  const auto found = files.read("zr.def");
  EXPECT_EQ(found.status, FileStatus::Ok);
  EXPECT_EQ(found.bytes, std::string("line\r\n 10 \r\n\0end", 16));
  EXPECT_EQ(files.read("zr.tmp").status, FileStatus::NotFound);
}

// Unnamed: the new file is written without a name and given one when whole; Named: the way
// for systems that cannot do that. Both leave the old file or the whole new one.
TEST_F(FileStoreTest, ReplaceWritesExactBytesAndLeavesNoTemporaryFile) {
  for (FileStore::Temporaries way : kBothWays) {
    FileStore files(directory, way);
    write("zr.tmp", "old contents that are longer");
    const std::string bytes = std::string("\"\"\r\n 10 \r\n", 10) + std::string(1, '\0') + "x";
    const auto result = files.replace("zr.tmp", bytes);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_EQ(contents("zr.tmp"), bytes);
    EXPECT_EQ(entries(), 1u);
    EXPECT_TRUE(files.replace("zr.new", "").ok);
    EXPECT_EQ(contents("zr.new"), "");
    fs::remove(directory / "zr.new");
  }
}

// A FIFO, a folder, a socket or a device in the place of a file: neither read (without
// waiting for a writer that never comes) nor replaced, and the message says what it is.
TEST_F(FileStoreTest, OnlyRegularFilesAreReadOrReplaced) {
  struct Case {
    std::string kind;
    std::function<void(const fs::path&)> make;
    fs::file_type type;
  };
  const std::vector<Case> cases{
      {"a FIFO", [](const fs::path& at) { ::mkfifo(at.c_str(), 0644); }, fs::file_type::fifo},
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }, fs::file_type::directory},
      {"a socket",
       [](const fs::path& at) {
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         at.string().copy(address.sun_path, sizeof address.sun_path - 1);
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         ::close(fd);
       },
       fs::file_type::socket},
      {"a character device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); },
       fs::file_type::character},
  };
  for (const Case& c : cases) {
    for (const char* name : {"zr.def", "zr.tmp"}) {
      c.make(directory / name);
      ASSERT_EQ(fs::status(directory / name).type(), c.type) << c.kind;
    }
    const int code = inChild([&] {
      FileStore files(directory);
      const auto read = files.read("zr.def");
      if (read.status != FileStatus::Error) return 1;
      const auto replaced = files.replace("zr.tmp", "new");
      if (replaced.ok) return 2;
      for (const std::string& message : {read.message, replaced.message}) {
        if (message.find("it is " + c.kind) == std::string::npos) return 3;
      }
      if (read.message.find("zr.def") == std::string::npos) return 4;
      return replaced.message.find("zr.tmp") == std::string::npos ? 5 : 0;
    });
    EXPECT_EQ(code, 0) << c.kind << " (" << (code == 100 + SIGALRM ? "it hung" : "failed") << ")";
    for (const char* name : {"zr.def", "zr.tmp"}) {
      EXPECT_EQ(fs::symlink_status(directory / name).type(),
                c.kind == "a character device" ? fs::file_type::symlink : c.type)
          << c.kind;
      fs::remove_all(directory / name);
    }
    EXPECT_EQ(entries(), 0u) << c.kind;
  }
}

// Only the permission bits go over to the new file: a link to a setuid program does not make
// a setuid saved game. The link's target is left alone.
TEST_F(FileStoreTest, ReplaceKeepsOnlyThePermissionBits) {
  FileStore files(directory);
  write("zr.def", "old");
  ASSERT_EQ(::chmod((directory / "zr.def").c_str(), 07755), 0);
  write("program", "#!/bin/sh\n");
  ASSERT_EQ(::chmod((directory / "program").c_str(), 04711), 0);
  fs::create_symlink("program", directory / "zr.tmp");
  ASSERT_TRUE(files.replace("zr.def", "new").ok);
  ASSERT_TRUE(files.replace("zr.tmp", "game").ok);
  struct stat info {};
  ASSERT_EQ(::lstat((directory / "zr.def").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755u);
  ASSERT_EQ(::lstat((directory / "zr.tmp").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0711u);
  EXPECT_EQ(contents("zr.tmp"), "game");
  ASSERT_EQ(::stat((directory / "program").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 04711u);
  EXPECT_EQ(contents("program"), "#!/bin/sh\n");
}

// A file its user may not write (mode 444 or 000) is write-protected: the save is refused and
// the old file stays, although the folder would allow a new one in its place.
TEST_F(FileStoreTest, AWriteProtectedFileIsNotReplaced) {
  ASSERT_EQ(::chmod(directory.c_str(), 0777), 0);
  for (mode_t mode : {mode_t{0444}, mode_t{0}}) {
    write("zr.tmp", "old game");
    ASSERT_EQ(::chmod((directory / "zr.tmp").c_str(), mode), 0);
    for (FileStore::Temporaries way : kBothWays) {
      const int code = inChild(
          [&] {
            FileStore files(directory, way);
            const auto result = files.replace("zr.tmp", "new game");
            if (result.ok) return 1;
            if (result.message.find("zr.tmp") == std::string::npos) return 2;
            return result.message.find("write-protected") == std::string::npos ? 3 : 0;
          },
          RunAs::NobodyWhenRoot);
      EXPECT_EQ(code, 0) << std::oct << mode;
      EXPECT_EQ(fs::status(directory / "zr.tmp").permissions(), static_cast<fs::perms>(mode));
      EXPECT_EQ(entries(), 1u) << "a temporary file was left";
      // The file's owner may not read a mode-000 file unless it is root: lift the protection
      // to read the old game back, then put it on again for the next way of saving.
      ASSERT_EQ(::chmod((directory / "zr.tmp").c_str(), 0600), 0);
      EXPECT_EQ(contents("zr.tmp"), "old game") << std::oct << mode;
      ASSERT_EQ(::chmod((directory / "zr.tmp").c_str(), mode), 0);
    }
  }
}

// A run killed while saving may leave its temporary file: the next save of that file removes
// the ones it recognises as its own (its marker in the name, the user's, older than a minute),
// and nothing else: never a file a person named, however like a temporary it looks.
TEST_F(FileStoreTest, ASaveRemovesOnlyItsOwnStaleTemporaryFiles) {
  struct Entry {
    std::string name;
    int ageSeconds;
    bool removed;
  };
  const std::string own = ".zr.tmp.karnolith-unfinished-";
  const std::vector<Entry> entries{
      {own + "aB3xY9", 120, true},
      {own + "Qq0000", 61, true},
      {own + "aB3xY8", 10, false},  // a save of another run may be writing it
      {".zr.def.karnolith-unfinished-aB3xY9", 120, false},  // another file's
      {own + "aB3xY", 120, false},
      {own + "aB3xY9z", 120, false},
      {own + "aB-xY9", 120, false},
      {"zr.tmp.karnolith-unfinished-aB3xY9", 120, false},
      {own + "link00", 120, false},  // a link: neither it nor its target is touched
      {own + "fold00", 120, false},  // a folder
      {own + "nobody", 120, false},  // another user's (when the test can make one)
      // A person's own files of the name pattern of earlier versions.
      {".zr.tmp.backup", 120, false},
      {".zr.def.backup", 120, false},
      {".zr.tmp.2024ok", 120, false},
      {".zr.tmp.aB3xY9", 120, false},
  };
  write("target", "kept");
  for (const Entry& entry : entries) {
    if (entry.name == own + "link00") {
      fs::create_symlink("target", directory / entry.name);
    } else if (entry.name == own + "fold00") {
      fs::create_directory(directory / entry.name);
    } else {
      write(entry.name, "left by a killed run");
    }
    if (entry.name == own + "nobody" && ::geteuid() == 0) {
      ASSERT_EQ(::chown((directory / entry.name).c_str(), 65534, 65534), 0);
    }
    age(entry.name, entry.ageSeconds);
  }
  for (FileStore::Temporaries way : kBothWays) {
    FileStore files(directory, way);
    ASSERT_TRUE(files.replace("zr.tmp", "game").ok);
  }
  for (const Entry& entry : entries) {
    const bool removed = entry.removed || (entry.name == own + "nobody" && ::geteuid() != 0);
    EXPECT_EQ(fs::exists(fs::symlink_status(directory / entry.name)), !removed) << entry.name;
  }
  EXPECT_EQ(contents("target"), "kept");
  EXPECT_EQ(contents("zr.tmp"), "game");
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

TEST_F(FileStoreTest, ANewFileIsTheOwnersToReadAndWriteWhateverTheUmask) {
  const mode_t before = ::umask(0777);
  FileStore store(directory);
  const bool written = store.replace("zr.tmp", "first").ok;
  const bool again = store.replace("zr.tmp", "second").ok;  // not taken for write-protected
  ::umask(before);
  ASSERT_TRUE(written);
  EXPECT_TRUE(again);
  EXPECT_EQ(fs::status(directory / "zr.tmp").permissions() & fs::perms::owner_all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(contents("zr.tmp"), "second");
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

TEST_F(FileStoreTest, ReplaceInAReadOnlyDirectoryLeavesTheOldFileWhole) {
  write("zr.def", "old file");
  fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
  // The file itself may be written (by anybody, for the child that gives up root).
  fs::permissions(directory / "zr.def", fs::perms::owner_read | fs::perms::owner_write |
                                            fs::perms::group_read | fs::perms::group_write |
                                            fs::perms::others_read | fs::perms::others_write);
  const int code = inChild(
      [this]() -> int {
        FileStore files(directory);
        const auto result = files.replace("zr.def", "new");
        if (result.ok) return 1;
        if (result.message.find("zr.def") == std::string::npos) return 2;
        if (result.message.find("Permission denied") == std::string::npos) return 3;
        return contents("zr.def") == "old file" ? 0 : 4;
      },
      RunAs::NobodyWhenRoot);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(contents("zr.def"), "old file");
  EXPECT_EQ(entries(), 1u);
}

// Makes this process root of a user namespace of its own, mapped onto the user it was, so that
// it may mount file systems of its own there (an ordinary user may, where user namespaces are
// allowed).
bool becomeRootOfOwnUserNamespace() {
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (::unshare(CLONE_NEWUSER) != 0) return false;
  auto writeFile = [](const char* path, const std::string& text) {
    std::ofstream out(path);
    return static_cast<bool>(out << text << std::flush);
  };
  return writeFile("/proc/self/setgroups", "deny") &&
         writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
         writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

// A full disk: a 16 KiB file system, mounted in a child's own mount namespace so that it goes
// away with the child. An ordinary user mounts it inside a user namespace of its own. Skipped
// only where neither may mount.
TEST_F(FileStoreTest, ReplaceOnAFullDiskLeavesTheOldFileWhole) {
  constexpr int kCannotMount = 77;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if ((::geteuid() != 0 && !becomeRootOfOwnUserNamespace()) || ::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", directory.c_str(), "tmpfs", 0, "size=16k") != 0) {
      _exit(kCannotMount);
    }
    write("zr.tmp", "old game");
    FileStore files(directory);
    const auto result = files.replace("zr.tmp", std::string(std::size_t{256} * 1024, 'x'));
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
  if (WEXITSTATUS(status) == kCannotMount) {
    GTEST_SKIP() << "no permission to mount a file system (not root, and no user namespaces)";
  }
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

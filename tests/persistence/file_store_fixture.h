// A fresh data folder for each test, and file stores that fail the way disks do.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/text_files.h"

namespace persistence {

// Gives a test a folder of its own under the system's temporary directory and a FileStore working
// in it. The folder's name joins the test's name and the process id, so tests running in parallel
// processes keep apart. Tests look at the bytes behind the store's back with fileBytes and
// writeFile, both binary so that line ends stay as they are.
class FileStoreFixture : public ::testing::Test {
 protected:
  FileStoreFixture()
      : directory(std::filesystem::temp_directory_path() /
                  ("karnolith-persistence-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "-" + std::to_string(::getpid()))),
        store(directory) {
    // Clears what an earlier process with the same id may have left.
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
  }
  ~FileStoreFixture() override {
    // A test may take away the folder's write permission, so it is given back before the removal.
    // The error code keeps both calls from throwing in a destructor.
    std::error_code ignored;
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(directory, ignored);
  }

  std::string fileBytes(const std::string& name) const {
    std::ifstream in(directory / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(directory / name, std::ios::binary) << bytes;
  }

  // Must stay declared before store, which is built from it.
  std::filesystem::path directory;
  platform::FileStore store;
};

// A disk that refuses every write.
class FailingFileStore : public platform::FileStore {
 public:
  using platform::FileStore::FileStore;
  // Fails without touching the disk, so a file already there keeps its bytes.
  platform::FileWriteResult replace(std::string_view name, std::string_view) override {
    return {false, "cannot write " + std::string(name) + ": disk full"};
  }
};

}  // namespace persistence

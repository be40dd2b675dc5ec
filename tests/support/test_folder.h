// A fresh temporary folder for the running test, named after it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The folders this test process made, removed when it ends (write permission given back
// first, for the tests that take it away).
class TestFolders {
 public:
  static TestFolders& all() {
    static TestFolders folders;
    return folders;
  }
  void add(const std::filesystem::path& folder) { folders_.push_back(folder); }
  ~TestFolders() {
    for (const std::filesystem::path& folder : folders_) {
      std::error_code ignored;
      for (auto it = std::filesystem::recursive_directory_iterator(folder, ignored);
           it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->is_directory(ignored))
          std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                       std::filesystem::perm_options::add, ignored);
      }
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
      std::filesystem::remove_all(folder, ignored);
    }
  }

 private:
  std::vector<std::filesystem::path> folders_;
};

// Removed and made anew at each call: `prefix` keeps the folders of test programs apart, the
// process id two runs of the tests on one machine.
inline std::filesystem::path freshTestFolder(std::string_view prefix) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(prefix) + info->test_suite_name() + "-" + info->name() + "-" +
                     std::to_string(::getpid());
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  std::filesystem::path directory = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  TestFolders::all().add(directory);
  return directory;
}

}  // namespace testing_support

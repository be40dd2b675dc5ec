// Helpers of the robustness tests: a data folder of their own, whole files, standard error.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace robustness {

// A fresh folder under the tests' working folder, which no other test clears, named after the
// test that runs (CTest runs the tests of one program side by side).
inline std::filesystem::path freshDataFolder(const std::string& name) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string unique = name;
  if (test) unique += std::string("-") + test->test_suite_name() + "-" + test->name();
  for (char& c : unique) {
    if (c == '/') c = '-';
  }
  std::filesystem::path folder = std::filesystem::current_path() / "robustness-data" / unique;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

inline std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace robustness

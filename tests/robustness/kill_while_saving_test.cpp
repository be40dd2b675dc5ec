// The program killed (SIGKILL) at random moments while it saves again and again: afterwards
// "zr.tmp" and "zr.def" are each the old file or one the run wrote, whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "robustness_support.h"
#include "support/headless_run.h"

extern char** environ;

namespace robustness {
namespace {

namespace fs = std::filesystem;

// Without a mouse: load the largest saved game, then forty times mark one more square and
// save it; back on the opening screen, forty times raise or lower MINES and save the set-up.
std::string savingScript() {
  std::string script = "wait 0.5\nkey l\nwait 0.5\n";
  for (int i = 0; i < 40; ++i) script += "key Right\nkey Space\nkey s\n";
  script += "key Esc\nwait 0.5\n";
  for (int i = 0; i < 20; ++i) {
    script += "key m\nkey Enter\nkey s\nkey m\nkey Down\nkey Enter\nkey s\n";
  }
  return script + "wait 0.5\nkey e\nwait 0.5\nkey x\n";
}

// Every version of each file that a whole run writes, in order.
class RecordingFileStore : public platform::FileStore {
 public:
  RecordingFileStore(fs::path directory, std::map<std::string, std::vector<std::string>>& versions)
      : FileStore(std::move(directory)), versions_(versions) {}
  platform::FileWriteResult replace(std::string_view name, std::string_view bytes) override {
    platform::FileWriteResult result = FileStore::replace(name, bytes);
    if (result.ok) versions_[std::string(name)].emplace_back(bytes);
    return result;
  }

 private:
  std::map<std::string, std::vector<std::string>>& versions_;
};

class KillWhileSaving : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = freshDataFolder("kill-while-saving");
    oldGame_ = readFile(fs::path(KARNOLITH_TEST_DATA) / "games" / "big_20x31.tmp");
    oldSetUp_ = "killed\r\n 10 \r\n 35 \r\n 10 \r\n 16 \r\n 14 \r\n";
    scriptPath_ = root_ / "script.txt";
    writeFile(scriptPath_, savingScript());
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path freshFolder(const std::string& name) const {
    const fs::path folder = root_ / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    writeFile(folder / "zr.tmp", oldGame_);
    writeFile(folder / "zr.def", oldSetUp_);
    return folder;
  }

  pid_t start(const fs::path& folder) const {
    const std::string program = KARNOLITH_PROGRAM;
    const std::string dataDir = folder.string();
    const std::string script = scriptPath_.string();
    std::vector<std::string> words{program,    "--headless", "--seed", "1", "--data-dir", dataDir,
                                   "--script", script,       "--",     "v", "n"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = -1;
    const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : -1;
  }

  fs::path root_;
  fs::path scriptPath_;
  std::string oldGame_;
  std::string oldSetUp_;
};

TEST_F(KillWhileSaving, EachFileIsTheOldOrANewOneWholeNeverPartOfOne) {
  // The versions a whole run writes, from the same run in-process.
  std::map<std::string, std::vector<std::string>> versions;
  {
    const fs::path folder = freshFolder("recorded");
    platform::PcConfig config;
    config.dataDirectory = folder;
    testing_support::HeadlessRun run(savingScript(), config);
    run.pc.setFileStore(std::make_unique<RecordingFileStore>(folder, versions));
    ASSERT_EQ(run.run("v n", 1), 0);
  }
  ASSERT_EQ(versions["zr.tmp"].size(), 40u);
  ASSERT_EQ(versions["zr.def"].size(), 40u);

  // The whole run as a program, timed: the kills fall anywhere from its start to its end.
  const fs::path whole = freshFolder("whole");
  const auto began = std::chrono::steady_clock::now();
  const pid_t child = start(whole);
  ASSERT_GT(child, 0) << "cannot start " << KARNOLITH_PROGRAM;
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  const auto runUs = std::chrono::duration_cast<std::chrono::microseconds>(
                         std::chrono::steady_clock::now() - began)
                         .count();
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(readFile(whole / "zr.tmp"), versions["zr.tmp"].back());
  ASSERT_EQ(readFile(whole / "zr.def"), versions["zr.def"].back());

  const std::map<std::string, std::string> old{{"zr.tmp", oldGame_}, {"zr.def", oldSetUp_}};
  std::map<std::string, std::map<int, int>> seen;  // file -> version (0 the old one) -> kills
  std::mt19937 random(2024);
  constexpr int kKills = 300;
  int temporariesLeft = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const fs::path folder = freshFolder("killed");
    const pid_t victim = start(folder);
    ASSERT_GT(victim, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % (runUs + 1)));
    ::kill(victim, SIGKILL);
    ASSERT_EQ(waitpid(victim, &status, 0), victim);
    for (const auto& [name, oldBytes] : old) {
      ASSERT_TRUE(fs::is_regular_file(folder / name)) << name << " is gone after kill " << kill;
      const std::string bytes = readFile(folder / name);
      int version = -1;
      if (bytes == oldBytes) version = 0;
      const std::vector<std::string>& written = versions[name];
      for (std::size_t i = 0; i < written.size() && version < 0; ++i) {
        if (bytes == written[i]) version = static_cast<int>(i) + 1;
      }
      ASSERT_GE(version, 0) << name << " after kill " << kill << " is neither the old file nor one "
                            << "the run wrote (" << bytes.size() << " bytes)";
      ++seen[name][version];
    }
    // A kill inside a save may leave its hidden temporary file; never anything under the names.
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name != "zr.tmp" && name != "zr.def") {
        EXPECT_EQ(name.rfind(".zr.", 0), 0u) << "kill " << kill << " left " << name;
        ++temporariesLeft;
      }
    }
  }
  for (const auto& [name, counts] : seen) {
    int newer = 0;
    for (const auto& [version, times] : counts) newer += version > 0 ? times : 0;
    const std::set<std::string> distinct(versions[name].begin(), versions[name].end());
    std::cout << name << " after " << kKills << " kills: the old file " << counts.at(0)
              << " times, a new one " << newer << " times (" << versions[name].size()
              << " saves of " << distinct.size() << " different files)" << std::endl;
  }
  std::cout << "hidden temporary files left by kills inside a save: " << temporariesLeft << " (run "
            << runUs / 1000 << " ms)" << std::endl;
  RecordProperty("kills", kKills);
}

}  // namespace
}  // namespace robustness

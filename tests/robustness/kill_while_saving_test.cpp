// The program killed (SIGKILL) or stopped (TERM, INT, HUP) at random moments while it saves
// again and again: afterwards "zr.tmp" and "zr.def" are each the old file or one the run wrote,
// whole; a stopped run cleans up, ends by the signal and leaves no temporary file, and a later
// run removes those a killed one left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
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
#include "support/launcher/headless_run.h"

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
    fs::path folder = root_ / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    writeFile(folder / "zr.tmp", oldGame_);
    writeFile(folder / "zr.def", oldSetUp_);
    return folder;
  }

  pid_t start(const fs::path& folder, const fs::path& trace = {}) const {
    const std::string program = KARNOLITH_PROGRAM;
    const std::string dataDir = folder.string();
    const std::string script = scriptPath_.string();
    std::vector<std::string> words{program,      "--headless", "--seed",   "1",
                                   "--data-dir", dataDir,      "--script", script};
    if (!trace.empty()) words.insert(words.end(), {"--trace", trace.string()});
    words.insert(words.end(), {"--", "v", "n"});
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The signals as a terminal leaves them, whatever this test was started with.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = -1;
    const int error =
        posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return error == 0 ? child : -1;
  }

  // The versions a whole run writes, from the same run in-process, and how long the whole run
  // takes as a program: the kills fall anywhere from its start to its end.
  void recordVersionsAndTime() {
    {
      const fs::path folder = freshFolder("recorded");
      platform::PcConfig config;
      config.dataDirectory = folder;
      testing_support::HeadlessRun run(savingScript(), config);
      run.pc.setFileStore(std::make_unique<RecordingFileStore>(folder, versions_));
      ASSERT_EQ(run.run("v n", 1), 0);
    }
    ASSERT_EQ(versions_["zr.tmp"].size(), 40u);
    ASSERT_EQ(versions_["zr.def"].size(), 40u);
    const fs::path whole = freshFolder("whole");
    const auto began = std::chrono::steady_clock::now();
    const pid_t child = start(whole);
    ASSERT_GT(child, 0) << "cannot start " << KARNOLITH_PROGRAM;
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    runUs_ = std::chrono::duration_cast<std::chrono::microseconds>(
                 std::chrono::steady_clock::now() - began)
                 .count();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_EQ(readFile(whole / "zr.tmp"), versions_["zr.tmp"].back());
    ASSERT_EQ(readFile(whole / "zr.def"), versions_["zr.def"].back());
  }

  // 300 runs a test; KARNOLITH_KILLS sets another number, for a longer run.
  static int runsOfTheTest() {
    const char* set = std::getenv("KARNOLITH_KILLS");
    return set && std::atoi(set) > 0 ? std::atoi(set) : 300;
  }

  // Which version a file is: 0 the old one, n the n-th the run wrote; -1 none of them.
  int versionOf(const std::string& name, const std::string& bytes) {
    if (bytes == (name == "zr.tmp" ? oldGame_ : oldSetUp_)) return 0;
    const std::vector<std::string>& written = versions_[name];
    for (std::size_t i = 0; i < written.size(); ++i) {
      if (bytes == written[i]) return static_cast<int>(i) + 1;
    }
    return -1;
  }

  // The entries of the folder other than the two files.
  static std::vector<std::string> othersIn(const fs::path& folder) {
    std::vector<std::string> others;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name != "zr.tmp" && name != "zr.def") others.push_back(name);
    }
    return others;
  }

  fs::path root_;
  fs::path scriptPath_;
  std::string oldGame_;
  std::string oldSetUp_;
  std::map<std::string, std::vector<std::string>> versions_;
  std::int64_t runUs_ = 0;
};

TEST_F(KillWhileSaving, EachFileIsTheOldOrANewOneWholeNeverPartOfOne) {
  ASSERT_NO_FATAL_FAILURE(recordVersionsAndTime());
  std::map<std::string, std::map<int, int>> seen;  // file -> version (0 the old one) -> kills
  std::mt19937 random(2024);
  const int kills = runsOfTheTest();
  int temporariesLeft = 0;
  int status = 0;
  for (int kill = 0; kill < kills; ++kill) {
    const fs::path folder = freshFolder("killed");
    const pid_t victim = start(folder);
    ASSERT_GT(victim, 0);
    std::this_thread::sleep_for(
        std::chrono::microseconds(random() % static_cast<std::uint64_t>(runUs_ + 1)));
    ::kill(victim, SIGKILL);
    ASSERT_EQ(waitpid(victim, &status, 0), victim);
    for (const std::string name : {"zr.tmp", "zr.def"}) {
      ASSERT_TRUE(fs::is_regular_file(folder / name)) << name << " is gone after kill " << kill;
      const std::string bytes = readFile(folder / name);
      const int version = versionOf(name, bytes);
      ASSERT_GE(version, 0) << name << " after kill " << kill << " is neither the old file nor one "
                            << "the run wrote (" << bytes.size() << " bytes)";
      ++seen[name][version];
    }
    // A kill between naming the new file and renaming it leaves its hidden temporary file;
    // never anything under the names. Once it is a minute old, the next run's saves remove it.
    const std::vector<std::string> left = othersIn(folder);
    if (left.empty()) continue;
    for (const std::string& name : left) {
      EXPECT_TRUE(name.starts_with(".zr.tmp.karnolith-unfinished-") ||
                  name.starts_with(".zr.def.karnolith-unfinished-"))
          << "kill " << kill << " left " << name;
      const timespec then{std::time(nullptr) - 120, 0};
      const timespec times[2]{then, then};
      ASSERT_EQ(::utimensat(AT_FDCWD, (folder / name).c_str(), times, 0), 0);
    }
    temporariesLeft += static_cast<int>(left.size());
    const pid_t next = start(folder);
    ASSERT_EQ(waitpid(next, &status, 0), next);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(othersIn(folder), std::vector<std::string>{}) << "after the run after kill " << kill;
  }
  for (const auto& [name, counts] : seen) {
    int newer = 0;
    for (const auto& [version, times] : counts) newer += version > 0 ? times : 0;
    const std::set<std::string> distinct(versions_[name].begin(), versions_[name].end());
    std::cout << name << " after " << kills << " kills: the old file " << counts.at(0)
              << " times, a new one " << newer << " times (" << versions_[name].size()
              << " saves of " << distinct.size() << " different files)" << std::endl;
  }
  std::cout << "hidden temporary files left by kills inside a save: " << temporariesLeft
            << ", each removed by the next run (run " << runUs_ / 1000 << " ms)" << std::endl;
  RecordProperty("kills", kills);
}

// TERM, INT and HUP, as a terminal or a supervisor sends them: the run cleans up (the launch
// mode restored, "end" traced), then ends by the signal itself, as Unix programs do, and
// nothing but the two files is left.
TEST_F(KillWhileSaving, AStoppedRunCleansUpEndsByTheSignalAndLeavesNoTemporaryFile) {
  ASSERT_NO_FATAL_FAILURE(recordVersionsAndTime());
  std::mt19937 random(2025);
  const int stops = runsOfTheTest();
  std::map<int, int> cleanedUp;  // signal -> runs
  int beforeTheGame = 0;
  int afterTheEnd = 0;
  for (int stop = 0; stop < stops; ++stop) {
    const int signal = std::array{SIGTERM, SIGINT, SIGHUP}[static_cast<std::size_t>(stop % 3)];
    const fs::path folder = freshFolder("stopped");
    const fs::path trace = root_ / "trace.txt";
    fs::remove(trace);
    const pid_t victim = start(folder, trace);
    ASSERT_GT(victim, 0);
    std::this_thread::sleep_for(
        std::chrono::microseconds(random() % static_cast<std::uint64_t>(runUs_ + 1)));
    ::kill(victim, signal);
    int status = 0;
    ASSERT_EQ(waitpid(victim, &status, 0), victim);
    const std::string traced = fs::exists(trace) ? readFile(trace) : std::string();
    for (const std::string name : {"zr.tmp", "zr.def"}) {
      EXPECT_GE(versionOf(name, readFile(folder / name)), 0) << name << " after stop " << stop;
    }
    EXPECT_EQ(othersIn(folder), std::vector<std::string>{}) << "stop " << stop;
    if (WIFEXITED(status)) {
      // Only a run that had played to its end (the exit screen is the text mode) when the
      // signal came.
      EXPECT_EQ(WEXITSTATUS(status), 0) << "stop " << stop;
      EXPECT_TRUE(traced.ends_with("mode 03h\nmode 03h\nend\n"))
          << "stop " << stop << " ended with status 0 before the exit screen: " << traced;
      ++afterTheEnd;
      continue;
    }
    ASSERT_TRUE(WIFSIGNALED(status)) << "stop " << stop;
    EXPECT_EQ(WTERMSIG(status), signal) << "stop " << stop;
    if (fs::exists(trace)) {
      EXPECT_TRUE(traced.ends_with("mode 03h\nend\n")) << "stop " << stop << ": " << traced;
      ++cleanedUp[signal];
    } else {
      ++beforeTheGame;  // before the program had caught the signals: nothing was made yet
    }
  }
  std::cout << "after " << stops << " stops: cleaned up, then ended by the signal after TERM "
            << cleanedUp[SIGTERM] << ", INT " << cleanedUp[SIGINT] << ", HUP " << cleanedUp[SIGHUP]
            << " times; by the signal alone, before the game started, " << beforeTheGame
            << "; after the run had ended by itself, " << afterTheEnd << "; no temporary file left"
            << std::endl;
}

}  // namespace
}  // namespace robustness

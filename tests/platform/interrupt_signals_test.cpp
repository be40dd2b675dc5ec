// TERM, INT and HUP: the file being written is removed at once, the next read ends the program
// with the signal's status, no save starts any more, a blocked open or write gives up, and the
// process ends by the signal once it has cleaned up.
#include "platform/interrupt_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/pc.h"
#include "platform/picture_file.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// What the child found: 0 when everything held.
int afterSignal(int signal, const fs::path& folder) {
  platform::catchInterruptSignals();
  const fs::path beingWritten = folder / ".zr.tmp.karnolith-unfinished-aB3xY9";
  std::ofstream(beingWritten) << "half a game";
  std::ofstream(folder / "zr.tmp") << "old game";
  platform::setFileBeingWritten(beingWritten.c_str());
  if (platform::interruptSignalled()) return 1;
  std::raise(signal);
  if (platform::interruptSignal() != signal) return 2;
  if (fs::exists(beingWritten)) return 3;

  platform::FileStore files(folder);
  if (files.replace("zr.tmp", "new game").ok) return 4;
  if (std::distance(fs::directory_iterator(folder), {}) != 1) return 5;

  platform::Pc pc;  // F12 is not even bound yet
  try {
    pc.readKey();
  } catch (const platform::ProgramEnd& end) {
    return end.status == platform::exit_status::bySignal(signal) ? 0 : 6;
  }
  return 7;
}

// The child's wait status once it has ended: `blocked` runs in it (its exit code: 0 when it
// held) while this process sends it `signal` every 50 ms, so the signal comes while it blocks.
int waitStatusWhileSignalling(int signal, const std::function<int()>& blocked) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::alarm(10);  // still blocked then: the test fails
    platform::catchInterruptSignals();
    ::close(ready[1]);  // the handlers are in place
    _exit(blocked());
  }
  ::close(ready[1]);
  char none;
  while (::read(ready[0], &none, 1) < 0 && errno == EINTR) {
  }
  ::close(ready[0]);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    ::kill(child, signal);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return status;
}

TEST(InterruptSignals, RemoveTheFileBeingWrittenAndEndTheProgramAtTheNextRead) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    const fs::path folder = testing_support::freshTestFolder("karnolith-signals-");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(afterSignal(signal, folder));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status)) << "signal " << signal << " ended the process itself";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << signal;
    std::string kept;
    std::getline(std::ifstream(folder / "zr.tmp"), kept);
    EXPECT_EQ(kept, "old game") << "signal " << signal;
    fs::remove_all(folder);
  }
}

TEST(InterruptSignals, InterruptAnOpenOrAWriteThatBlocks) {
  const fs::path folder = testing_support::freshTestFolder("karnolith-signals-");
  const fs::path fifo = folder / "nobody-reads.pgm";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    // A dump to a FIFO that nobody opens for reading.
    const int opening = waitStatusWhileSignalling(signal, [&] {
      const platform::DisplayAdapter display;
      const std::optional<std::string> error = platform::writePgm(fifo, display);
      return error && error->ends_with(": a signal ends the program") ? 0 : 1;
    });
    EXPECT_TRUE(WIFEXITED(opening) && WEXITSTATUS(opening) == 0)
        << "signal " << signal << ": a blocked open, status " << opening;
    // A write into a pipe that is full and never read.
    const int writing = waitStatusWhileSignalling(signal, [] {
      int ends[2];
      if (::pipe(ends) != 0) return 2;
      const std::string bytes(1 << 20, 'x');
      return !platform::writeAll(ends[1], bytes) && errno == EINTR ? 0 : 1;
    });
    EXPECT_TRUE(WIFEXITED(writing) && WEXITSTATUS(writing) == 0)
        << "signal " << signal << ": a blocked write, status " << writing;
  }
}

TEST(InterruptSignals, TheProcessEndsByTheSignalAfterItsCleanUp) {
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::catchInterruptSignals();
      std::raise(signal);  // caught: the process goes on
      if (platform::interruptSignal() != signal) _exit(1);
      _exit(platform::endBySignal(signal) == 128 + signal ? 2 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status))
        << "signal " << signal << ": exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), signal);
  }
}

TEST(InterruptSignals, ASignalIgnoredAtTheStartStaysIgnored) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGHUP, SIG_IGN);  // as nohup starts a program
    platform::catchInterruptSignals();
    std::raise(SIGHUP);
    _exit(platform::interruptSignalled() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace

// TERM, INT and HUP: the file being written is removed at once, the next read ends the program
// as F12 does, and no save starts any more.
#include "platform/interrupt_signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/pc.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// What the child found: 0 when everything held.
int afterSignal(int signal, const fs::path& folder) {
  platform::catchInterruptSignals();
  const fs::path beingWritten = folder / ".zr.tmp.aB3xY9";
  std::ofstream(beingWritten) << "half a game";
  std::ofstream(folder / "zr.tmp") << "old game";
  platform::setFileBeingWritten(beingWritten.c_str());
  if (platform::interruptSignalled()) return 1;
  std::raise(signal);
  if (!platform::interruptSignalled()) return 2;
  if (fs::exists(beingWritten)) return 3;

  platform::FileStore files(folder);
  if (files.replace("zr.tmp", "new game").ok) return 4;
  if (std::distance(fs::directory_iterator(folder), {}) != 1) return 5;

  platform::Pc pc;  // F12 is not even bound yet
  try {
    pc.readKey();
  } catch (const platform::ProgramEnd& end) {
    return end.status == platform::exit_status::Ended ? 0 : 6;
  }
  return 7;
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

}  // namespace

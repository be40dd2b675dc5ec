// A check run in a child process: stopped when it blocks, and run as nobody when the test is
// root (root may write anything, so permission checks need another user).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace testing_support {

enum class RunAs { Me, NobodyWhenRoot };

// The child's exit code: `check`'s result, 99 when it could not give up root, or 100 plus the
// signal that ended it (100 + SIGALRM: it was still blocked after ten seconds).
inline int inChild(const std::function<int()>& check, RunAs as = RunAs::Me) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::alarm(10);
    if (as == RunAs::NobodyWhenRoot && ::geteuid() == 0 &&
        (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      _exit(99);
    }
    _exit(check());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

}  // namespace testing_support

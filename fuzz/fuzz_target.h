// What every fuzz target does with a broken rule: say which, and stop as a crash would.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace fuzzing {

inline void stopOn(const std::optional<std::string>& problem, const char* reader) {
  if (!problem) return;
  std::fprintf(stderr, "%s: %s\n", reader, problem->c_str());
  std::abort();
}

}  // namespace fuzzing

// A piece of a file or a script as a message quotes it: short and printable.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t kLongestExcerpt = 40;

// At most the first 40 characters of `text`, each one outside printable ASCII as "?", and
// "..." after them when the text goes on.
inline std::string excerptOf(std::string_view text) {
  std::string shown;
  for (char c : text.substr(0, kLongestExcerpt)) shown += c >= 0x20 && c <= 0x7E ? c : '?';
  if (text.size() > kLongestExcerpt) shown += "...";
  return shown;
}

}  // namespace platform

// A piece of a file or a script as a message quotes it: short and printable.
#include "platform/message_excerpt.h"

namespace platform {

std::string excerptOf(std::string_view text) {
  std::string shown;
  for (char c : text.substr(0, kLongestExcerpt)) shown += c >= 0x20 && c <= 0x7E ? c : '?';
  if (text.size() > kLongestExcerpt) shown += "...";
  return shown;
}

}  // namespace platform

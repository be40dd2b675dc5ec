// What the checks of the setup file and of the saved game share: the profiles' board limits
// and the words of their messages.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/board_options.h"

namespace fuzzing {

struct ProfileLimits {
  int rows;
  int columns;
};
// VGA and EGA, then CGA.
inline constexpr std::array<ProfileLimits, 2> kProfileLimits{{{20, 31}, {15, 30}}};

inline std::string describe(const game::BoardOptions& o) {
  return "rows " + std::to_string(o.rows) + ", columns " + std::to_string(o.columns) + ", mines " +
         std::to_string(o.mineCount) + ", gold " + std::to_string(o.goldCount) + ", colour " +
         std::to_string(o.backgroundColor);
}

// A reader's message, short enough for one line of a report.
inline std::string shortened(std::string_view message) {
  constexpr std::size_t kLongest = 120;
  if (message.size() <= kLongest) return std::string(message);
  return std::string(message.substr(0, kLongest)) + "...";
}

}  // namespace fuzzing

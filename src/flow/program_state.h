// The one program-wide record of what start-up decided and what the menus change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/board_options.h"
#include "platform/video_mode.h"

namespace flow {

using game::BoardOptions;

struct ProgramState {
  std::optional<platform::Adapter> adapter;  // none while no graphics mode could be set
  bool mousePresent = false;
  BoardOptions options;
  std::string carriedLine;  // the setup file's first line, kept verbatim
};

inline constexpr std::string_view kMouseDescriptionWith = "          with a mouse";
inline constexpr std::string_view kMouseDescriptionWithout = "         with no mouse";

constexpr std::string_view mouseDescription(bool mousePresent) {
  return mousePresent ? kMouseDescriptionWith : kMouseDescriptionWithout;
}

}  // namespace flow

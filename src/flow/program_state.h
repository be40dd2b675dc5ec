// The one program-wide record of what start-up decided and what the menus change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "flow/board_options.h"
#include "platform/video_mode.h"

namespace flow {

struct ProgramState {
  std::string adapter;  // "VGA", "EGA", "CGA", or empty when no graphics mode could be set
  bool mousePresent = false;
  BoardOptions options;
  std::string carriedLine;  // the setup file's first line, kept verbatim
  bool quitRequested = false;
  bool startGame = false;
  bool newGame = false;
};

inline constexpr std::string_view kMouseDescriptionWith = "          with a mouse";
inline constexpr std::string_view kMouseDescriptionWithout = "         with no mouse";

constexpr std::string_view mouseDescription(bool mousePresent) {
  return mousePresent ? kMouseDescriptionWith : kMouseDescriptionWithout;
}

inline std::optional<platform::Adapter> adapterNamed(std::string_view name) {
  if (name == "VGA") return platform::Adapter::Vga;
  if (name == "EGA") return platform::Adapter::Ega;
  if (name == "CGA") return platform::Adapter::Cga;
  return std::nullopt;
}

}  // namespace flow

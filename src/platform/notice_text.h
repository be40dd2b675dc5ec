// The words a front end tells the player for each notice (the window's title, the page's
// message line), the same in every front end.
#pragma once

#include <string_view>

#include "platform/front_end.h"

namespace platform {

constexpr std::string_view noticeText(Notice notice) {
  switch (notice) {
    case Notice::SetupSaved:
      return "Set-up saved";
    case Notice::GameSaved:
      return "Game saved";
    case Notice::SavedGameLoaded:
      return "Saved game loaded";
    case Notice::ExitScreenWaiting:
      return "Press a key to leave";
  }
  return "";
}

// The exit screen's notice stands while it waits; the others are shown for a moment.
constexpr bool noticeStands(Notice notice) {
  return notice == Notice::ExitScreenWaiting;
}

}  // namespace platform

// The help viewer's backdrop, rectangles and text window, one row per adapter.
#pragma once

#include <array>

#include "help/help_paging.h"
#include "platform/video_mode.h"
#include "toolkit/attributes.h"
#include "toolkit/button_record.h"

namespace help {

struct HelpLayout {
  toolkit::ButtonRecord backdrop;
  int backdropColor;
  toolkit::ButtonRecord outerPanel;
  toolkit::ButtonRecord textPanel;
  toolkit::ButtonRecord scrollUp;
  toolkit::ButtonRecord prevPage;
  toolkit::ButtonRecord nextPage;
  toolkit::ButtonRecord scrollDown;
  toolkit::ButtonRecord returnToGame;
  int firstRow;  // the text window's first character row and column, from 1
  int firstColumn;

  constexpr const toolkit::ButtonRecord& button(HelpButton which) const {
    switch (which) {
      case HelpButton::ScrollUp:
        return scrollUp;
      case HelpButton::PrevPage:
        return prevPage;
      case HelpButton::NextPage:
        return nextPage;
      case HelpButton::ScrollDown:
        return scrollDown;
      case HelpButton::ReturnToGame:
        break;
    }
    return returnToGame;
  }
};

// The text window: 18 rows by 33 columns of the mode's character cells.
inline constexpr int kWindowRows = 18;
inline constexpr int kWindowColumns = 33;

// clang-format off
inline constexpr std::array<HelpLayout, 3> kHelpLayouts{{
    // VGA
    {{0, 0, 639, 479}, toolkit::attribute::Magenta,
     {175, 20, 467, 400}, {183, 28, 459, 392},
     {190, 410, 213, 438}, {216, 410, 319, 438}, {322, 410, 425, 438}, {428, 410, 450, 438},
     {190, 441, 450, 469},
     5, 25},
    // EGA
    {{0, 0, 639, 349}, toolkit::attribute::Magenta,
     {175, 10, 467, 293}, {183, 16, 459, 289},
     {190, 299, 213, 320}, {216, 299, 319, 320}, {322, 299, 425, 320}, {428, 299, 450, 320},
     {190, 321, 450, 344},
     3, 25},
    // CGA: Prev and Next above; scroll up, Return to Game and scroll down below
    {{0, 0, 319, 199}, toolkit::attribute::CgaColor1,
     {20, 8, 300, 167}, {24, 12, 296, 163},
     {65, 184, 88, 197}, {65, 170, 158, 182}, {160, 170, 255, 182}, {231, 184, 255, 197},
     {90, 184, 229, 197},
     3, 5},
}};
// clang-format on

constexpr const HelpLayout& helpLayout(platform::Adapter adapter) {
  return kHelpLayouts[static_cast<std::size_t>(adapter)];
}

}  // namespace help

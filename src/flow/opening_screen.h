// The opening screen: its rectangles per profile and its drawing.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "game/board_options.h"
#include "platform/video_mode.h"
#include "toolkit/button_record.h"
#include "toolkit/screen.h"

namespace flow {

struct OpeningLayout {
  toolkit::ButtonRecord titleBox;
  toolkit::ButtonRecord playButton;
  toolkit::ButtonRecord loadButton;
  toolkit::ButtonRecord saveButton;
  toolkit::ButtonRecord aboutButton;
  toolkit::ButtonRecord exitButton;
};

// Each rectangle in the three profiles, as the screen's table gives them.
using PerProfile = std::array<toolkit::ButtonRecord, 3>;  // VGA, EGA, CGA

// clang-format off
//                                      VGA                    EGA                    CGA
inline constexpr PerProfile kTitleBox  {{{243,  13, 395, 160}, {243,   9, 395, 117}, { 83,   3, 235,  70}}};
inline constexpr PerProfile kPlayGame  {{{ 33, 191, 189, 281}, { 33, 139, 189, 205}, { 16,  80,  94, 117}}};
inline constexpr PerProfile kLoadGame  {{{ 33, 305, 189, 395}, { 33, 222, 189, 288}, { 16, 127,  94, 165}}};
inline constexpr PerProfile kSaveSetUp {{{209, 191, 365, 281}, {209, 139, 365, 205}, {104,  80, 182, 117}}};
inline constexpr PerProfile kAbout     {{{209, 305, 365, 395}, {209, 222, 365, 288}, {104, 127, 182, 165}}};
inline constexpr PerProfile kExit      {{{ 33, 419, 365, 452}, { 33, 306, 365, 330}, { 16, 175, 182, 188}}};
// clang-format on

constexpr OpeningLayout openingLayout(platform::Adapter adapter) {
  const auto i = static_cast<std::size_t>(adapter);
  return {kTitleBox[i], kPlayGame[i], kLoadGame[i], kSaveSetUp[i], kAbout[i], kExit[i]};
}

// One step of the top corner blocks (VGA and EGA): a filled box or a one-pixel line.
struct CornerStep {
  enum Kind { Box, Line } kind;
  int attribute;
  int x1, y1, x2, y2;
};
std::span<const CornerStep> cornerSteps(platform::Adapter adapter);

// A title line: its text, its text row, and whether it is drawn in the product colour.
struct TitleLine {
  std::string_view text;
  int row;
  bool productColor;
};
std::span<const TitleLine> titleLines(platform::Adapter adapter);

// The first text column that centres `text` (trailing blanks left out) on the grid.
int centredColumn(std::string_view text, int textColumns);

// The frame, the title box, the corner blocks, the title, the menu buttons, the option rows.
void drawOpeningScreen(const toolkit::Screen& screen, const game::BoardOptions& options);

}  // namespace flow

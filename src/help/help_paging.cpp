// The help viewer's decisions: keys, focus moves and the top line.
#include "help/help_paging.h"

#include <array>

#include "help/help_text.h"
#include "toolkit/key_codes.h"

namespace help {
namespace {

// Indexed by the focus number (index 0 unused); 0 means the key leaves the focus alone.
struct FocusTable {
  std::array<int, 6> right;
  std::array<int, 6> left;
};

// VGA and EGA: the four small buttons form one row; Return to Game is reached by its keys.
constexpr FocusTable kOneRowFocus{{0, 2, 3, 4, 0, 0}, {0, 0, 1, 2, 3, 0}};
// CGA: Prev and Next above; scroll up, Return to Game and scroll down below.
constexpr FocusTable kTwoRowFocus{{0, 5, 3, 0, 0, 4}, {0, 0, 0, 2, 5, 1}};

// By adapter: VGA, EGA, CGA.
constexpr std::array<const FocusTable*, 3> kFocusTables{&kOneRowFocus, &kOneRowFocus,
                                                        &kTwoRowFocus};

bool isOneOf(std::string_view key, std::initializer_list<std::string_view> keys) {
  for (std::string_view candidate : keys) {
    if (key == candidate) return true;
  }
  return false;
}

}  // namespace

std::optional<int> topLineAfter(HelpButton button, int topLine) {
  const int intoPage = topLine % kLinesPerPage;
  switch (button) {
    case HelpButton::ScrollUp:
      if (topLine <= 0) return std::nullopt;
      return topLine - 2;
    case HelpButton::ScrollDown:
      if (topLine >= kLastTopLine) return std::nullopt;
      return topLine + 2;
    case HelpButton::PrevPage:
      if (topLine <= 0) return std::nullopt;
      return intoPage == 0 ? topLine - kLinesPerPage : topLine - intoPage;
    case HelpButton::NextPage:
      if (topLine >= kLastTopLine) return std::nullopt;
      return intoPage == 0 ? topLine + kLinesPerPage : topLine + kLinesPerPage - intoPage;
    case HelpButton::ReturnToGame:
      break;
  }
  return std::nullopt;
}

std::optional<HelpButton> buttonForKeyWithMouse(std::string_view key) {
  using namespace toolkit;
  if (isOneOf(key, {KeyUp, "8"})) return HelpButton::ScrollUp;
  if (isOneOf(key, {KeyDown, "2"})) return HelpButton::ScrollDown;
  if (isOneOf(key, {"p", "P", KeyPageUp, "9"})) return HelpButton::PrevPage;
  if (isOneOf(key, {"n", "N", KeyPageDown, "3"})) return HelpButton::NextPage;
  if (isOneOf(key, {"r", "R", KeyEscape, "E", "e", KeyEnter})) return HelpButton::ReturnToGame;
  return std::nullopt;
}

KeyboardCommand keyboardCommand(std::string_view key) {
  using namespace toolkit;
  using Kind = KeyboardCommand::Kind;
  if (isOneOf(key, {KeyEnter, KeySpace})) return {Kind::ActivateFocused};
  if (isOneOf(key, {KeyRight, "6"})) return {Kind::Move, FocusMove::Right};
  if (isOneOf(key, {KeyLeft, "4"})) return {Kind::Move, FocusMove::Left};
  const auto activate = [](HelpButton button) {
    return KeyboardCommand{Kind::Activate, FocusMove::Right, button};
  };
  if (isOneOf(key, {KeyUp, "8"})) return activate(HelpButton::ScrollUp);
  if (isOneOf(key, {KeyDown, "2"})) return activate(HelpButton::ScrollDown);
  if (isOneOf(key, {"p", "P", KeyPageUp})) return activate(HelpButton::PrevPage);
  if (isOneOf(key, {"n", "N", KeyPageDown})) return activate(HelpButton::NextPage);
  if (isOneOf(key, {KeyEscape, "e", "E", "r", "R"})) return activate(HelpButton::ReturnToGame);
  return {};
}

HelpButton movedFocus(platform::Adapter adapter, HelpButton focus, FocusMove move) {
  const FocusTable& table = *kFocusTables[static_cast<std::size_t>(adapter)];
  const auto& entries = move == FocusMove::Right ? table.right : table.left;
  const int next = entries[static_cast<std::size_t>(focus)];
  return next == 0 ? focus : static_cast<HelpButton>(next);
}

}  // namespace help

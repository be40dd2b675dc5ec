// The help viewer's decisions: keys, focus moves and the top line.
#include "help/help_paging.h"

#include <array>

#include "help/help_text.h"
#include "toolkit/key_codes.h"
#include "toolkit/key_table.h"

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

using toolkit::KeyBinding;
using B = HelpButton;
using Kind = KeyboardCommand::Kind;

constexpr KeyboardCommand activate(HelpButton button) {
  return KeyboardCommand{Kind::Activate, FocusMove::Right, button};
}

// Mouse mode: the button a key puts the pointer on. A letter works in either case.
// clang-format off
constexpr KeyBinding<HelpButton> kMouseKeys[] = {
    {toolkit::KeyUp, B::ScrollUp},       {"8", B::ScrollUp},
    {toolkit::KeyDown, B::ScrollDown},   {"2", B::ScrollDown},
    {"p", B::PrevPage},  {toolkit::KeyPageUp, B::PrevPage},   {"9", B::PrevPage},
    {"n", B::NextPage},  {toolkit::KeyPageDown, B::NextPage}, {"3", B::NextPage},
    {"r", B::ReturnToGame}, {toolkit::KeyEscape, B::ReturnToGame}, {"e", B::ReturnToGame},
    {toolkit::KeyEnter, B::ReturnToGame},
};

// Keyboard mode.
constexpr KeyBinding<KeyboardCommand> kKeyboardKeys[] = {
    {toolkit::KeyEnter, {Kind::ActivateFocused}}, {toolkit::KeySpace, {Kind::ActivateFocused}},
    {toolkit::KeyRight, {Kind::Move, FocusMove::Right}}, {"6", {Kind::Move, FocusMove::Right}},
    {toolkit::KeyLeft, {Kind::Move, FocusMove::Left}},   {"4", {Kind::Move, FocusMove::Left}},
    {toolkit::KeyUp, activate(B::ScrollUp)},     {"8", activate(B::ScrollUp)},
    {toolkit::KeyDown, activate(B::ScrollDown)}, {"2", activate(B::ScrollDown)},
    {"p", activate(B::PrevPage)}, {toolkit::KeyPageUp, activate(B::PrevPage)},
    {"n", activate(B::NextPage)}, {toolkit::KeyPageDown, activate(B::NextPage)},
    {toolkit::KeyEscape, activate(B::ReturnToGame)}, {"e", activate(B::ReturnToGame)},
    {"r", activate(B::ReturnToGame)},
};
// clang-format on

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
  return toolkit::meaningOf(kMouseKeys, key);
}

KeyboardCommand keyboardCommand(std::string_view key) {
  return toolkit::meaningOf(kKeyboardKeys, key).value_or(KeyboardCommand{});
}

HelpButton movedFocus(platform::Adapter adapter, HelpButton focus, FocusMove move) {
  const FocusTable& table = *kFocusTables[static_cast<std::size_t>(adapter)];
  const auto& entries = move == FocusMove::Right ? table.right : table.left;
  const int next = entries[static_cast<std::size_t>(focus)];
  return next == 0 ? focus : static_cast<HelpButton>(next);
}

}  // namespace help

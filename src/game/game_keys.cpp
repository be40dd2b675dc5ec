// What a key means during play: one table for the mouse mode, one for the keyboard mode.
#include "game/game_keys.h"

#include <array>

#include "toolkit/key_codes.h"

namespace game {
namespace {

template <typename Command>
struct KeyMeaning {
  std::string_view key;
  Command command;
};

template <typename Command, std::size_t N>
Command lookUp(const std::array<KeyMeaning<Command>, N>& table, std::string_view key) {
  for (const KeyMeaning<Command>& entry : table) {
    if (entry.key == key) return entry.command;
  }
  return Command::Nothing;
}

using M = MouseCommand;
using K = KeyboardCommand;

// clang-format off
constexpr std::array<KeyMeaning<MouseCommand>, 23> kMouseKeys{{
    {toolkit::LeftClickCode, M::ActAtPointer}, {toolkit::RightClickCode, M::ActAtPointer},
    {toolkit::KeyEnter, M::ActAtPointer},      {toolkit::KeySpace, M::ActAtPointer},
    {toolkit::KeyRight, M::PointerRight},      {"6", M::PointerRight},
    {toolkit::KeyLeft, M::PointerLeft},        {"4", M::PointerLeft},
    {toolkit::KeyUp, M::PointerUp},
    {toolkit::KeyDown, M::PointerDown},
    {toolkit::KeyHome, M::FirstSquare},
    {toolkit::KeyPageUp, M::TopRow},
    {toolkit::KeyPageDown, M::BottomRow},
    {toolkit::KeyEnd, M::LastSquare},
    {"s", M::Save}, {"S", M::Save},
    {"e", M::Exit}, {"E", M::Exit},
    {"h", M::Help}, {"H", M::Help},
    {toolkit::KeyEscape, M::Boss}, {"b", M::Boss}, {"B", M::Boss},
}};

constexpr std::array<KeyMeaning<KeyboardCommand>, 21> kKeyboardKeys{{
    {toolkit::KeyEnter, K::Uncover},
    {toolkit::KeySpace, K::Mark},
    {toolkit::KeyRight, K::CursorRight}, {"6", K::CursorRight},
    {toolkit::KeyLeft, K::CursorLeft},   {"4", K::CursorLeft},
    {toolkit::KeyUp, K::CursorUp},
    {toolkit::KeyDown, K::CursorDown},
    {toolkit::KeyHome, K::FirstSquare},
    {toolkit::KeyPageUp, K::TopRow},
    {toolkit::KeyPageDown, K::BottomRow},
    {toolkit::KeyEnd, K::LastSquare},
    {"s", K::Save}, {"S", K::Save},
    {toolkit::KeyEscape, K::Exit}, {"e", K::Exit}, {"E", K::Exit},
    {"h", K::Help}, {"H", K::Help},
    {"b", K::Boss}, {"B", K::Boss},
}};
// clang-format on

}  // namespace

MouseCommand mouseCommand(std::string_view key) {
  return lookUp(kMouseKeys, key);
}

KeyboardCommand keyboardCommand(std::string_view key) {
  return lookUp(kKeyboardKeys, key);
}

}  // namespace game

// What a key means during play: one table for the mouse mode, one for the keyboard mode; a
// letter works in either case.
#include "game/game_keys.h"

#include "toolkit/key_codes.h"
#include "toolkit/key_table.h"

namespace game {
namespace {

using M = MouseCommand;
using K = KeyboardCommand;
using toolkit::KeyBinding;

// clang-format off
constexpr KeyBinding<MouseCommand> kMouseKeys[] = {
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
    {"s", M::Save},
    {"e", M::Exit},
    {"h", M::Help},
    {toolkit::KeyEscape, M::Boss}, {"b", M::Boss},
};

// The click codes have no entry here, so a click means Nothing in this mode, and Enter and Space
// part ways: one uncovers, the other marks. Escape also differs from the mouse table, where it
// stands beside "b" as Boss; here it shares Exit with "e".
constexpr KeyBinding<KeyboardCommand> kKeyboardKeys[] = {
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
    {"s", K::Save},
    {toolkit::KeyEscape, K::Exit}, {"e", K::Exit},
    {"h", K::Help},
    {"b", K::Boss},
};
// clang-format on

}  // namespace

// A key without an entry gives Nothing, not an empty optional, so the caller can compare the
// result at once. In the mouse turn Nothing ends in movePointer, whose default cases leave the
// pointer where it is.
MouseCommand mouseCommand(std::string_view key) {
  return toolkit::meaningOf(kMouseKeys, key).value_or(MouseCommand::Nothing);
}

// An unknown key gives Nothing here too; the keyboard turn then only erases the cursor and the
// next turn draws it again.
KeyboardCommand keyboardCommand(std::string_view key) {
  return toolkit::meaningOf(kKeyboardKeys, key).value_or(KeyboardCommand::Nothing);
}

}  // namespace game

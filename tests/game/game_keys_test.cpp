// The game's keys with a mouse and without: every key the game knows, and some it does not.
#include "game/game_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/key_codes.h"

namespace game {
namespace {

using namespace toolkit;

// With a mouse, both click codes, Enter and Space give the same command, ActAtPointer, so the
// command alone does not tell uncovering from marking; a caller that needs the button must learn
// it elsewhere. Letters work in either case.
TEST(GameKeys, WithAMouseTheKeysSteerThePointerAndNameTheButtons) {
  using M = MouseCommand;
  // F1 is given with an explicit length of 2 because its code starts with a zero character. Built
  // from the bare literal, the view would stop there and only repeat the empty key above it.
  const std::pair<std::string_view, MouseCommand> cases[] = {
      {LeftClickCode, M::ActAtPointer},
      {RightClickCode, M::ActAtPointer},
      {KeyEnter, M::ActAtPointer},
      {KeySpace, M::ActAtPointer},
      {KeyRight, M::PointerRight},
      {"6", M::PointerRight},
      {KeyLeft, M::PointerLeft},
      {"4", M::PointerLeft},
      {KeyUp, M::PointerUp},
      {"8", M::Nothing},  // no digit for up or down
      {KeyDown, M::PointerDown},
      {"2", M::Nothing},
      {KeyHome, M::FirstSquare},
      {KeyEnd, M::LastSquare},
      {KeyPageUp, M::TopRow},
      {KeyPageDown, M::BottomRow},
      {"s", M::Save},
      {"S", M::Save},
      {"e", M::Exit},
      {"E", M::Exit},
      {"h", M::Help},
      {"H", M::Help},
      {KeyEscape, M::Boss},
      {"b", M::Boss},  // Esc is the Boss key
      {"B", M::Boss},
      {"x", M::Nothing},
      {"", M::Nothing},
      {std::string_view("\0\x3b", 2), M::Nothing},  // F1
  };
  for (const auto& [key, command] : cases) {
    // Some keys hold characters that do not print, so the failure message gives the key's length
    // instead of its text.
    EXPECT_EQ(mouseCommand(key), command) << "key of " << key.size() << " characters";
  }
}

// Without a mouse Enter and Space part ways and the click codes do nothing. Esc moves from Boss to
// Exit, which leaves B as the one key here for Boss.
TEST(GameKeys, WithoutAMouseEnterUncoversSpaceMarksAndEscIsExit) {
  using K = KeyboardCommand;
  const std::pair<std::string_view, KeyboardCommand> cases[] = {
      {KeyEnter, K::Uncover},
      {KeySpace, K::Mark},
      {LeftClickCode, K::Nothing},
      {RightClickCode, K::Nothing},
      {KeyRight, K::CursorRight},
      {"6", K::CursorRight},
      {KeyLeft, K::CursorLeft},
      {"4", K::CursorLeft},
      {KeyUp, K::CursorUp},
      {"8", K::Nothing},
      {KeyDown, K::CursorDown},
      {"2", K::Nothing},
      {KeyHome, K::FirstSquare},
      {KeyEnd, K::LastSquare},
      {KeyPageUp, K::TopRow},
      {KeyPageDown, K::BottomRow},
      {"s", K::Save},
      {"S", K::Save},
      {KeyEscape, K::Exit},
      {"e", K::Exit},
      {"E", K::Exit},
      {"h", K::Help},
      {"H", K::Help},
      {"b", K::Boss},
      {"B", K::Boss},
      {"q", K::Nothing},
  };
  for (const auto& [key, command] : cases) {
    EXPECT_EQ(keyboardCommand(key), command) << "key of " << key.size() << " characters";
  }
}

}  // namespace
}  // namespace game

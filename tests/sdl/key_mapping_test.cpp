// The window's keys as BIOS key strokes: a table of keys, modifiers and what the game gets.
#include "platform/sdl/key_mapping.h"

#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

// Feeds a table of key presses, each with its modifiers, through decideKeyDown and compares the
// whole decision: the action, the stroke and whether the text that may follow is to be dropped. A
// second test covers the other route, strokesForText, which turns typed text into strokes. The two
// routes complement each other: a key that gives nothing on the way down with its text kept is
// expected to arrive as text instead. A change on one side therefore usually needs a look at the
// other, or a key is lost or counted twice.
struct KeyCase {
  const char* name;
  SDL_Keycode key;
  std::uint16_t modifiers;
  KeyDecision expected;
};

// The character comes first and the scan code second, so stroke(13, 28) is Enter. Keys with no
// character, such as the arrows, use character 0 and are told apart by scan code alone.
constexpr KeyDecision stroke(std::uint8_t character, std::uint8_t scanCode, bool dropText = false) {
  return {KeyAction::Stroke, {character, scanCode}, dropText};
}
// The flag separates two kinds of nothing: false leaves the key to the text it types, as for a
// plain letter, while true swallows that text as well, as for Ctrl+S.
constexpr KeyDecision nothing(bool dropText) {
  return {KeyAction::Nothing, {0, 0}, dropText};
}

// Order does not matter, as each row is decided by itself. Rows that look alike differ in
// dropText: Up on the cursor block keeps it false, while keypad 8 with Num Lock off gives the same
// stroke (0, 72) but sets it, so that a digit sent as text cannot follow the cursor movement.
const KeyCase kKeyCases[] = {
    {"Enter", SDLK_RETURN, KMOD_NONE, stroke(13, 28)},
    {"keypad Enter", SDLK_KP_ENTER, KMOD_NUM, stroke(13, 28)},
    {"Esc", SDLK_ESCAPE, KMOD_NONE, stroke(27, 1)},
    {"Backspace", SDLK_BACKSPACE, KMOD_NONE, stroke(8, 14)},
    {"Tab", SDLK_TAB, KMOD_NONE, stroke(9, 15)},
    {"Shift+Tab", SDLK_TAB, KMOD_LSHIFT, stroke(0, 15)},
    {"Up", SDLK_UP, KMOD_NONE, stroke(0, 72)},
    {"Down", SDLK_DOWN, KMOD_NUM, stroke(0, 80)},
    {"Left", SDLK_LEFT, KMOD_NONE, stroke(0, 75)},
    {"Right", SDLK_RIGHT, KMOD_NONE, stroke(0, 77)},
    {"Home", SDLK_HOME, KMOD_NONE, stroke(0, 71)},
    {"End", SDLK_END, KMOD_NONE, stroke(0, 79)},
    {"PgUp", SDLK_PAGEUP, KMOD_NONE, stroke(0, 73)},
    {"PgDn", SDLK_PAGEDOWN, KMOD_NONE, stroke(0, 81)},
    {"Ins", SDLK_INSERT, KMOD_NONE, stroke(0, 82)},
    {"Del", SDLK_DELETE, KMOD_NONE, stroke(0, 83)},
    {"F1", SDLK_F1, KMOD_NONE, stroke(0, 59)},
    {"F5", SDLK_F5, KMOD_NONE, stroke(0, 63)},
    {"F10", SDLK_F10, KMOD_NONE, stroke(0, 68)},
    {"F11", SDLK_F11, KMOD_NONE, stroke(0, 133)},
    {"F12", SDLK_F12, KMOD_NONE, stroke(0, 134)},
    {"Ctrl+F12 still ends", SDLK_F12, KMOD_LCTRL, stroke(0, 134, true)},
    // The keypad: cursor keys with Num Lock off; with it on, its digits come as text.
    {"keypad 8, Num Lock off", SDLK_KP_8, KMOD_NONE, stroke(0, 72, true)},
    {"keypad 2, Num Lock off", SDLK_KP_2, KMOD_NONE, stroke(0, 80, true)},
    {"keypad 4, Num Lock off", SDLK_KP_4, KMOD_NONE, stroke(0, 75, true)},
    {"keypad 6, Num Lock off", SDLK_KP_6, KMOD_NONE, stroke(0, 77, true)},
    {"keypad 7, Num Lock off", SDLK_KP_7, KMOD_NONE, stroke(0, 71, true)},
    {"keypad 9, Num Lock off", SDLK_KP_9, KMOD_NONE, stroke(0, 73, true)},
    {"keypad 1, Num Lock off", SDLK_KP_1, KMOD_NONE, stroke(0, 79, true)},
    {"keypad 3, Num Lock off", SDLK_KP_3, KMOD_NONE, stroke(0, 81, true)},
    {"keypad 0, Num Lock off", SDLK_KP_0, KMOD_NONE, stroke(0, 82, true)},
    {"keypad point, Num Lock off", SDLK_KP_PERIOD, KMOD_NONE, stroke(0, 83, true)},
    {"keypad 8, Num Lock on", SDLK_KP_8, KMOD_NUM, nothing(false)},
    {"keypad 5, Num Lock off", SDLK_KP_5, KMOD_NONE, nothing(false)},
    // Printable keys are left to the text they type.
    {"letter", SDLK_p, KMOD_NONE, nothing(false)},
    {"shifted letter", SDLK_p, KMOD_LSHIFT, nothing(false)},
    {"digit", SDLK_8, KMOD_NONE, nothing(false)},
    {"space", SDLK_SPACE, KMOD_NONE, nothing(false)},
    {"AltGr letter types its character", SDLK_q, KMOD_RALT, nothing(false)},
    // Window shortcuts never reach the game, nor does the text they might type.
    {"Alt+Enter", SDLK_RETURN, KMOD_LALT, {KeyAction::ToggleFullScreen, {0, 0}, true}},
    {"right Alt+Enter", SDLK_RETURN, KMOD_RALT, {KeyAction::ToggleFullScreen, {0, 0}, true}},
    {"Alt+keypad Enter", SDLK_KP_ENTER, KMOD_LALT, {KeyAction::ToggleFullScreen, {0, 0}, true}},
    {"Alt+S", SDLK_s, KMOD_LALT, {KeyAction::Screenshot, {0, 0}, true}},
    {"Alt+Shift+S", SDLK_s, KMOD_LALT | KMOD_LSHIFT, {KeyAction::Screenshot, {0, 0}, true}},
    // Combinations the game knows none of.
    {"Alt+P", SDLK_p, KMOD_LALT, nothing(true)},
    {"Ctrl+S", SDLK_s, KMOD_RCTRL, nothing(true)},
    {"Ctrl+Up", SDLK_UP, KMOD_LCTRL, nothing(true)},
    {"unknown key", SDLK_PRINTSCREEN, KMOD_NONE, nothing(false)},
};

// The fields are checked separately and without stopping, so one run reports every wrong field of
// every row by its name.
TEST(KeyMapping, KeysDownGiveTheirStrokesOrWindowActions) {
  for (const KeyCase& c : kKeyCases) {
    const KeyDecision got = decideKeyDown(c.key, c.modifiers);
    EXPECT_EQ(got.action, c.expected.action) << c.name;
    EXPECT_EQ(got.stroke, c.expected.stroke) << c.name;
    EXPECT_EQ(got.dropText, c.expected.dropText) << c.name;
  }
}

TEST(KeyMapping, TextGivesItsPrintableCharacters) {
  EXPECT_EQ(strokesForText("p"), (std::vector<KeyStroke>{{'p', 0}}));
  EXPECT_EQ(strokesForText("P"), (std::vector<KeyStroke>{{'P', 0}}));
  EXPECT_EQ(strokesForText("8"), (std::vector<KeyStroke>{{'8', 0}}));
  // Space is the one character here that carries a scan code, 57; the others have 0.
  EXPECT_EQ(strokesForText(" "), (std::vector<KeyStroke>{{32, 57}}));
  EXPECT_EQ(strokesForText("?~"), (std::vector<KeyStroke>{{'?', 0}, {'~', 0}}));
  // A layout's characters beyond ASCII are skipped whole, the rest of the text kept.
  EXPECT_EQ(strokesForText("\xC3\xA9"
                           "a\xE2\x82\xAC"),
            (std::vector<KeyStroke>{{'a', 0}}));
  // Tab and DEL are ASCII but not printable, so they give no stroke here. Tab gets its stroke from
  // the key-down table instead.
  EXPECT_TRUE(strokesForText("\t\x7F").empty());
}

}  // namespace
}  // namespace platform::sdl

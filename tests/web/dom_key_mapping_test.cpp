// The page's keys as BIOS key strokes: a table of DOM keys, modifiers and what the game gets.
#include "platform/web/dom_key_mapping.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace platform::web {
namespace {

// Feeds key presses, described as the browser reports them, to decideDomKeyDown and compares the
// whole decision, action and stroke, with a table. Small helpers build the keys and the expected
// strokes, so that a table row reads as one line. A second test ties the list from namedDomKeys to
// the same function, so the two can't drift apart.
struct KeyCase {
  const char* name;
  DomKey key;
  KeyDecision expected;
};

constexpr KeyDecision stroke(std::uint8_t character, std::uint8_t scanCode) {
  return {KeyAction::Stroke, {character, scanCode}};
}
// The default decision, expected where the page makes nothing of a key.
constexpr KeyDecision kNothing{};

constexpr DomKey plain(const char* key, const char* code = "") {
  return DomKey{key, code};
}
constexpr DomKey shifted(const char* key, const char* code = "") {
  return DomKey{key, code, true};
}
constexpr DomKey withCtrl(const char* key, const char* code = "") {
  // The flags go by position, shift, ctrl, alt and then meta, so the false here holds the place of
  // shift.
  return DomKey{key, code, false, true};
}
constexpr DomKey withAlt(const char* key, const char* code = "") {
  return DomKey{key, code, false, false, true};
}

// Arrows and the like have character 0 and are told by their scan code; printable characters have
// scan code 0, except the space bar. Some rows settle which rule wins: AltGr arrives with ctrl and
// alt set and still types its '@', while Ctrl+R and Alt+P give nothing. Alt+S goes by the key's
// place, KeyS, because Alt may turn its character into another.
const KeyCase kKeyCases[] = {
    {"Enter", plain("Enter", "Enter"), stroke(13, 28)},
    {"keypad Enter", plain("Enter", "NumpadEnter"), stroke(13, 28)},
    {"Esc", plain("Escape", "Escape"), stroke(27, 1)},
    {"Backspace", plain("Backspace", "Backspace"), stroke(8, 14)},
    {"Tab", plain("Tab", "Tab"), stroke(9, 15)},
    {"Shift+Tab is the back-tab", shifted("Tab", "Tab"), stroke(0, 15)},
    {"Up", plain("ArrowUp", "ArrowUp"), stroke(0, 72)},
    {"Down", plain("ArrowDown", "ArrowDown"), stroke(0, 80)},
    {"Left", plain("ArrowLeft", "ArrowLeft"), stroke(0, 75)},
    {"Right", plain("ArrowRight", "ArrowRight"), stroke(0, 77)},
    {"Home", plain("Home", "Home"), stroke(0, 71)},
    {"End", plain("End", "End"), stroke(0, 79)},
    {"PgUp", plain("PageUp", "PageUp"), stroke(0, 73)},
    {"PgDn", plain("PageDown", "PageDown"), stroke(0, 81)},
    {"Ins", plain("Insert", "Insert"), stroke(0, 82)},
    {"Del", plain("Delete", "Delete"), stroke(0, 83)},
    {"F12", plain("F12", "F12"), stroke(0, 134)},
    {"Ctrl+F12 still ends", withCtrl("F12", "F12"), stroke(0, 134)},
    // The keypad names its keys itself: cursor keys with Num Lock off, digits with it on.
    {"keypad 8, Num Lock off", plain("ArrowUp", "Numpad8"), stroke(0, 72)},
    {"keypad 3, Num Lock off", plain("PageDown", "Numpad3"), stroke(0, 81)},
    {"keypad 8, Num Lock on", plain("8", "Numpad8"), stroke('8', 0)},
    {"keypad 5, Num Lock off", plain("Clear", "Numpad5"), kNothing},
    // Printable characters as the layout and Shift make them.
    {"letter", plain("p", "KeyP"), stroke('p', 0)},
    {"capital", shifted("P", "KeyP"), stroke('P', 0)},
    {"digit", plain("4", "Digit4"), stroke('4', 0)},
    {"question mark", shifted("?", "Slash"), stroke('?', 0)},
    {"space bar", plain(" ", "Space"), stroke(32, 57)},
    {"AltGr types its character", DomKey{"@", "KeyQ", false, true, true, false, true},
     stroke('@', 0)},
    {"a character beyond ASCII", plain("\xC3\xA9", "Digit2"), kNothing},
    {"a dead key", plain("Dead", "BracketLeft"), kNothing},
    {"Shift alone", shifted("Shift", "ShiftLeft"), kNothing},
    // The browser's own keys and combinations stay the browser's.
    {"F1", plain("F1", "F1"), kNothing},
    {"F5", plain("F5", "F5"), kNothing},
    {"F11", plain("F11", "F11"), kNothing},
    {"Ctrl+R", withCtrl("r", "KeyR"), kNothing},
    {"Alt+P", withAlt("p", "KeyP"), kNothing},
    {"Meta+P", DomKey{"p", "KeyP", false, false, false, true}, kNothing},
    // The page's own keys.
    {"Alt+Enter", withAlt("Enter", "Enter"), {KeyAction::ToggleFullScreen, {0, 0}}},
    {"Alt+keypad Enter", withAlt("Enter", "NumpadEnter"), {KeyAction::ToggleFullScreen, {0, 0}}},
    {"Alt+S", withAlt("s", "KeyS"), {KeyAction::Screenshot, {0, 0}}},
    {"Alt+S where Alt types a character",
     withAlt("\xC3\x9F", "KeyS"),
     {KeyAction::Screenshot, {0, 0}}},
};

TEST(DomKeyMapping, EachKeyGivesItsStroke) {
  for (const KeyCase& c : kKeyCases) {
    EXPECT_EQ(decideDomKeyDown(c.key), c.expected) << c.name;
  }
}

TEST(DomKeyMapping, TheNamedKeysAreTheOnesThatGiveStrokes) {
  const std::vector<std::string> names = namedDomKeys();
  for (const std::string& name : names) {
    // The code is left empty, so the name alone must be enough for a stroke.
    EXPECT_EQ(decideDomKeyDown(plain(name.c_str())).action, KeyAction::Stroke) << name;
  }
  // The loop above would pass on an empty list, so a few names are asked for outright.
  for (const char* name : {"Enter", "ArrowUp", "PageDown", "F12", "Escape"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
  }
  // F5 gives no stroke in the table either, so listing it would claim a key that stays with the
  // browser.
  EXPECT_EQ(std::find(names.begin(), names.end(), "F5"), names.end());
}

}  // namespace
}  // namespace platform::web

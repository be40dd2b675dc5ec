// The two menu loops of the opening screen, their focus and steering rules, and the actions.
#include "flow/menu_loops.h"

#include <array>

#include "flow/board_option_rows.h"
#include "flow/opening_screen.h"
#include "flow/program.h"
#include "flow/saved_game_actions.h"
#include "help/help_viewer.h"
#include "persistence/setup_file.h"
#include "toolkit/button_drawing.h"
#include "toolkit/key_codes.h"
#include "toolkit/palette.h"
#include "toolkit/pointer.h"

namespace flow {
namespace {

constexpr int focusEntry(std::string_view table, int focus) {
  const auto at = static_cast<std::size_t>(2 * focus - 2);
  return (table[at] - '0') * 10 + (table[at + 1] - '0');
}

constexpr std::string_view focusTable(Direction direction) {
  switch (direction) {
    case Direction::Right:
      return FocusRight;
    case Direction::Left:
      return FocusLeft;
    case Direction::Up:
      return FocusUp;
    case Direction::Down:
      break;
  }
  return FocusDown;
}

struct KeyMeaning {
  std::string_view key;
  MenuKey meaning;
};

using K = MenuKey;

// Letters are looked up in small letters: each works in capitals too.
// clang-format off
constexpr std::array<KeyMeaning, 23> kMenuKeys{{
    {toolkit::KeyEnter,       {K::Choose}},
    {toolkit::KeySpace,       {K::Choose}},
    {toolkit::LeftClickCode,  {K::Choose}},
    {toolkit::RightClickCode, {K::Choose}},
    {toolkit::KeyRight, {K::Move, Direction::Right}}, {"6", {K::Move, Direction::Right}},
    {toolkit::KeyLeft,  {K::Move, Direction::Left}},  {"4", {K::Move, Direction::Left}},
    {toolkit::KeyUp,    {K::Move, Direction::Up}},    {"8", {K::Move, Direction::Up}},
    {toolkit::KeyDown,  {K::Move, Direction::Down}},  {"2", {K::Move, Direction::Down}},
    {"p", {K::Shortcut, {}, kFocusPlay,  true}},
    {"s", {K::Shortcut, {}, kFocusSave,  true}},
    {"l", {K::Shortcut, {}, kFocusLoad,  true}},
    {"a", {K::Shortcut, {}, kFocusAbout, true}},
    {toolkit::KeyEscape, {K::Shortcut, {}, kFocusExit, true}},
    {"e", {K::Shortcut, {}, kFocusExit, true}},
    {"x", {K::Shortcut, {}, kFocusExit, true}},
    // the up buttons of ROWS, COLUMNS, MINES and GOLD BARS: reached, not yet chosen
    {"r", {K::Shortcut, {}, 6,  false}},
    {"c", {K::Shortcut, {}, 8,  false}},
    {"m", {K::Shortcut, {}, 10, false}},
    {"g", {K::Shortcut, {}, 12, false}},
}};
// clang-format on

// Buttons a click looks at, in order; CGA stops before COLOR's two.
// clang-format off
constexpr std::array<int, 15> kHitTestOrder{
    kFocusExit, kFocusPlay, kFocusLoad, kFocusSave, kFocusAbout,
    6, 7, 8, 9, 10, 11, 12, 13,  // ROWS, COLUMNS, MINES, GOLD BARS: up, down
    14, 15};                     // COLOR
// clang-format on

void saveSetUp(const Program& program) {
  const platform::FileWriteResult written = persistence::saveSetupFile(
      program.pc.files(), {program.state.carriedLine, program.state.options});
  if (!written.ok)
    program.pc.reportError("the set-up was not saved to " +
                           std::string(persistence::kSetupFileName) + ": " + written.message);
}

// Steers the pointer one step with an arrow key, as far as the screen's margins allow.
void steerPointer(const toolkit::Screen& screen, Direction direction) {
  const toolkit::PointerReading at = toolkit::readPointer(screen);
  const std::optional<toolkit::PointerPosition> to =
      steeredPointer(direction, {at.x, at.y}, screen.profile());
  if (to) toolkit::placePointer(screen, to->x, to->y);
}

// Reads keys until one chooses the button under the pointer.
void waitForMouseChoice(const toolkit::Screen& screen, ProgramState& state) {
  const platform::Adapter adapter = screen.adapter;
  for (;;) {
    const toolkit::KeyCode key = toolkit::waitInput(screen);
    state.startGame = false;
    const MenuKey meaning = menuKey(key);
    switch (meaning.kind) {
      case MenuKey::Choose:
        return;
      case MenuKey::Move:
        steerPointer(screen, meaning.direction);
        break;
      case MenuKey::Shortcut:
        toolkit::centerPointerOn(screen, focusButton(adapter, meaning.focus));
        if (meaning.chooses) return;
        break;
      case MenuKey::Nothing:
        break;
    }
  }
}

// Reads keys until one chooses the focused button; returns its focus number.
int waitForKeyboardChoice(const toolkit::Screen& screen, ProgramState& state, int focus) {
  const platform::Adapter adapter = screen.adapter;
  for (;;) {
    const toolkit::ButtonRecord focused = focusButton(adapter, focus);
    toolkit::drawFocusFrame(screen, focused, toolkit::attribute::Background);
    const toolkit::KeyCode key = toolkit::waitInput(screen);
    toolkit::drawFocusFrame(screen, focused, toolkit::attribute::Black);
    state.startGame = false;
    const MenuKey meaning = menuKey(key);
    switch (meaning.kind) {
      case MenuKey::Choose:
        return focus;
      case MenuKey::Move:
        focus = nextFocus(meaning.direction, focus, adapter);
        break;
      case MenuKey::Shortcut:
        focus = meaning.focus;
        if (meaning.chooses) return focus;
        break;
      case MenuKey::Nothing:
        break;
    }
  }
}

}  // namespace

int lastFocus(platform::Adapter adapter) {
  return kFocusFirstOption - 1 + 2 * optionRowTable(adapter).rowCount;
}

toolkit::ButtonRecord focusButton(platform::Adapter adapter, int focus) {
  const OpeningLayout layout = openingLayout(adapter);
  switch (focus) {
    case kFocusPlay:
      return layout.playButton;
    case kFocusSave:
      return layout.saveButton;
    case kFocusLoad:
      return layout.loadButton;
    case kFocusAbout:
      return layout.aboutButton;
    case kFocusExit:
      return layout.exitButton;
    default:
      break;
  }
  const auto operation = static_cast<OptionOperation>(focus - kFocusFirstOption);
  return operationButton(optionRowTable(adapter), operation);
}

int nextFocus(Direction direction, int focus, platform::Adapter adapter) {
  const int next = focusEntry(focusTable(direction), focus);
  if (direction == Direction::Down && next > lastFocus(adapter)) return lastFocus(adapter);
  return next;
}

MenuKey menuKey(std::string_view key) {
  char folded[1] = {};
  if (key.size() == 1 && key[0] >= 'A' && key[0] <= 'Z') {
    folded[0] = static_cast<char>(key[0] - 'A' + 'a');
    key = std::string_view(folded, 1);
  }
  for (const KeyMeaning& entry : kMenuKeys) {
    if (entry.key == key) return entry.meaning;
  }
  return {};
}

std::optional<toolkit::PointerPosition> steeredPointer(Direction direction,
                                                       toolkit::PointerPosition at,
                                                       const toolkit::AdapterProfile& profile) {
  const int stepX = 9 * profile.pointerUnitX;
  const int stepY = 9 * profile.pointerUnitY;
  const int marginX = 10 * profile.pointerUnitX;
  const int marginY = 10 * profile.pointerUnitY;
  const int rightEdge = profile.maxX() * profile.driverScaleX();  // CGA: the driver's doubled x
  switch (direction) {
    case Direction::Right:
      if (at.x <= rightEdge - marginX) return toolkit::PointerPosition{at.x + stepX, at.y};
      break;
    case Direction::Left:
      if (at.x >= marginX) return toolkit::PointerPosition{at.x - stepX, at.y};
      break;
    case Direction::Up:
      if (at.y >= marginY) return toolkit::PointerPosition{at.x, at.y - stepY};
      break;
    case Direction::Down:
      if (at.y <= profile.maxY() - marginY) return toolkit::PointerPosition{at.x, at.y + stepY};
      break;
  }
  return std::nullopt;
}

std::span<const int> hitTestOrder(platform::Adapter adapter) {
  return {kHitTestOrder.data(), static_cast<std::size_t>(lastFocus(adapter))};
}

bool chooseMenuButton(Program& program, int focus) {
  const toolkit::Screen screen = program.screen();
  ProgramState& state = program.state;
  const OpeningLayout layout = openingLayout(screen.adapter);
  // Without a mouse the pointer calls do nothing, so both loops share these actions.
  switch (focus) {
    case kFocusExit:
      toolkit::hidePointer(screen);
      toolkit::pressButton(screen, layout.exitButton);
      state.quitRequested = true;
      toolkit::showPointer(screen);
      return true;
    case kFocusPlay:
      toolkit::hidePointer(screen);
      toolkit::pressButton(screen, layout.playButton);
      state.startGame = true;
      state.newGame = true;
      return true;
    case kFocusLoad:
      toolkit::hidePointer(screen);
      loadGame(program, layout.loadButton);
      return true;
    case kFocusSave:
      toolkit::hidePointer(screen);
      toolkit::pressButton(screen, layout.saveButton);
      saveSetUp(program);
      toolkit::showPointer(screen);
      return false;
    case kFocusAbout:
      toolkit::hidePointer(screen);
      toolkit::pressButton(screen, layout.aboutButton);
      help::showHelpPages(screen, program.helpLines, state.options.backgroundColor);
      return true;
    default:
      break;
  }
  if (focus >= kFocusFirstOption && focus <= lastFocus(screen.adapter))
    applyOptionOperation(screen, state.options,
                         static_cast<OptionOperation>(focus - kFocusFirstOption));
  return false;
}

void menuLoopMouse(Program& program) {
  const toolkit::Screen screen = program.screen();
  toolkit::showPointer(screen);
  for (;;) {
    waitForMouseChoice(screen, program.state);
    for (int focus : hitTestOrder(screen.adapter)) {
      if (!toolkit::hitTest(screen, focusButton(screen.adapter, focus))) continue;
      if (chooseMenuButton(program, focus)) return;
      break;
    }
  }
}

void menuLoopKeyboard(Program& program) {
  int focus = kFocusPlay;
  for (;;) {
    focus = waitForKeyboardChoice(program.screen(), program.state, focus);
    if (chooseMenuButton(program, focus)) return;
  }
}

}  // namespace flow

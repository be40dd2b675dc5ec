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
#include "toolkit/key_table.h"
#include "toolkit/palette.h"
#include "toolkit/pointer.h"

namespace flow {
namespace {

// Runs the opening screen's menu with two loops that share one set of actions. In both, menuKey
// turns a key into a meaning: choose, move or shortcut. The mouse loop keeps its state in the
// pointer's position and finds the button by hit testing, while the keyboard loop carries a focus
// number and looks up the next one in direction tables. Either way the focus number goes to
// chooseMenuButton, whose empty result keeps the loop waiting and whose MenuChoice ends it.
constexpr int focusEntry(std::string_view table, int focus) {
  // A table holds two digits per focus number, counted from 1: focus 6 reads the characters at 10
  // and 11, and "07" there leads to 7. The focus must be at least 1 and the table long enough for
  // it.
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

using K = MenuKey;

// A letter works in either case.
// clang-format off
constexpr toolkit::KeyBinding<MenuKey> kMenuKeys[] = {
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
    {"r", {K::Shortcut, {}, kFocusRowsUp,    false}},
    {"c", {K::Shortcut, {}, kFocusColumnsUp, false}},
    {"m", {K::Shortcut, {}, kFocusMinesUp,   false}},
    {"g", {K::Shortcut, {}, kFocusGoldUp,    false}},
};
// clang-format on

// Buttons a click looks at, in order; CGA stops before COLOR's two.
// clang-format off
constexpr std::array<int, 15> kHitTestOrder{
    kFocusExit, kFocusPlay, kFocusLoad, kFocusSave, kFocusAbout,
    kFocusRowsUp, kFocusRowsDown, kFocusColumnsUp, kFocusColumnsDown,
    kFocusMinesUp, kFocusMinesDown, kFocusGoldUp, kFocusGoldDown,
    kFocusColorUp, kFocusColorDown};
// clang-format on

void saveSetUp(const Program& program) {
  const platform::FileWriteResult written = persistence::saveSetupFile(
      program.pc.files(), {program.state.carriedLine, program.state.options});
  // A failed write returns before the SetupSaved notice, so the page is not told of a save that
  // did not happen.
  if (!written.ok) {
    program.pc.reportError("the set-up was not saved to " +
                           std::string(persistence::kSetupFileName) + ": " + written.message);
    return;
  }
  program.pc.notify(platform::Notice::SetupSaved);
}

// Steers the pointer one step with an arrow key, as far as the screen's margins allow.
void steerPointer(const toolkit::Screen& screen, Direction direction) {
  // Position and step are both in the driver's coordinates, which on CGA are twice the pixels
  // across. Too near an edge there is no new position and the pointer stays.
  const toolkit::PointerReading at = toolkit::readPointer(screen);
  const std::optional<toolkit::PointerPosition> to =
      steeredPointer(direction, {at.x, at.y}, screen.profile());
  if (to) toolkit::placePointer(screen, to->x, to->y);
}

// Reads keys until one chooses the button under the pointer.
void waitForMouseChoice(const toolkit::Screen& screen) {
  // Does not tell which button was chosen; menuLoopMouse works that out from where the pointer
  // stands on return.
  const platform::Adapter adapter = screen.adapter;
  for (;;) {
    const toolkit::KeyCode key = toolkit::waitInput(screen);
    const MenuKey meaning = menuKey(key);
    switch (meaning.kind) {
      case MenuKey::Choose:
        return;
      case MenuKey::Move:
        steerPointer(screen, meaning.direction);
        break;
      case MenuKey::Shortcut:
        // The pointer has to be moved before returning, since the caller looks only at its
        // position. A shortcut that does not choose just leaves it on the button.
        toolkit::centerPointerOn(screen, focusButton(adapter, meaning.focus));
        if (meaning.chooses) return;
        break;
      case MenuKey::Nothing:
        break;
    }
  }
}

// Reads keys until one chooses the focused button; returns its focus number.
int waitForKeyboardChoice(const toolkit::Screen& screen, int focus) {
  const platform::Adapter adapter = screen.adapter;
  for (;;) {
    // Taken before the key can change the focus, so the frame is redrawn in Black around the same
    // button it was drawn on, and only one button carries the frame at a time.
    const toolkit::ButtonRecord focused = focusButton(adapter, focus);
    toolkit::drawFocusFrame(screen, focused, toolkit::attribute::Background);
    const toolkit::KeyCode key = toolkit::waitInput(screen);
    toolkit::drawFocusFrame(screen, focused, toolkit::attribute::Black);
    const MenuKey meaning = menuKey(key);
    switch (meaning.kind) {
      case MenuKey::Choose:
        return focus;
      case MenuKey::Move:
        focus = nextFocus(meaning.direction, focus, adapter);
        break;
      case MenuKey::Shortcut:
        // The focus moves either way; without the return the next round draws the frame on the new
        // button.
        focus = meaning.focus;
        if (meaning.chooses) return focus;
        break;
      case MenuKey::Nothing:
        break;
    }
  }
}

}  // namespace

// The option buttons start at 6 and come two to a row: five rows on VGA and EGA give 5 + 10 = 15,
// four on CGA give 5 + 8 = 13.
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
  // Option buttons are numbered in the order of OptionOperation: focus 6 becomes 0, RowsUp, and 13
  // becomes 7, GoldDown. Any other focus has to be within that range.
  const auto operation = static_cast<OptionOperation>(focus - kFocusFirstOption);
  return operationButton(optionRowTable(adapter), operation);
}

int nextFocus(Direction direction, int focus, platform::Adapter adapter) {
  const int next = focusEntry(focusTable(direction), focus);
  // The tables serve all adapters, so on CGA a step down to 14 or 15, the COLOR buttons, ends on
  // 13 instead. Only Down is held back this way.
  if (direction == Direction::Down && next > lastFocus(adapter)) return lastFocus(adapter);
  return next;
}

// A key without a binding gives a default MenuKey, so callers can switch on its kind without
// testing for an empty result.
MenuKey menuKey(std::string_view key) {
  return toolkit::meaningOf(kMenuKeys, key).value_or(MenuKey{});
}

std::optional<toolkit::PointerPosition> steeredPointer(Direction direction,
                                                       toolkit::PointerPosition at,
                                                       const toolkit::AdapterProfile& profile) {
  // The margin is one unit wider than the step, which keeps the pointer on the screen. With units
  // of 2 on VGA the step is 18 and the margin 20: from x 619 it moves to 637, while from 620 it is
  // refused.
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
  // The count works as a length because the array holds each focus number once with COLOR's two
  // last: 13 entries leave them out on CGA.
  return {kHitTestOrder.data(), static_cast<std::size_t>(lastFocus(adapter))};
}

// An empty result means the menu goes on with the screen as it stands; any value makes the loop
// return it to the caller.
std::optional<MenuChoice> chooseMenuButton(Program& program, int focus) {
  const toolkit::Screen screen = program.screen();
  ProgramState& state = program.state;
  const OpeningLayout layout = openingLayout(screen.adapter);
  // Without a mouse the pointer calls do nothing, so both loops share these actions.
  switch (focus) {
    case kFocusExit:
      toolkit::hidePointer(screen);
      toolkit::pressButton(screen, layout.exitButton);
      toolkit::showPointer(screen);
      return MenuChoice::Exit;
    case kFocusPlay:
      toolkit::hidePointer(screen);
      toolkit::pressButton(screen, layout.playButton);
      // The pointer stays hidden here, as it does after Load and About. When the opening screen
      // comes back, menuLoopMouse shows it again.
      return MenuChoice::NewGame;
    case kFocusLoad:
      toolkit::hidePointer(screen);
      return loadGame(program, layout.loadButton) ? MenuChoice::LoadedGame
                                                  : MenuChoice::OpeningScreenAgain;
    case kFocusSave:
      toolkit::hidePointer(screen);
      toolkit::pressButton(screen, layout.saveButton);
      saveSetUp(program);
      toolkit::showPointer(screen);
      // The menu stays on the screen, so the pointer had to be shown again first.
      return std::nullopt;
    case kFocusAbout:
      toolkit::hidePointer(screen);
      toolkit::pressButton(screen, layout.aboutButton);
      help::showHelpPages(screen, program.helpLines, state.options.backgroundColor);
      return MenuChoice::OpeningScreenAgain;
    default:
      break;
  }
  // The upper bound depends on the adapter, so 14 and 15 are ignored on CGA, and the cast below
  // gets only operations the table has a row for.
  if (focus >= kFocusFirstOption && focus <= lastFocus(screen.adapter))
    applyOptionOperation(screen, state.options,
                         static_cast<OptionOperation>(focus - kFocusFirstOption));
  return std::nullopt;
}

MenuChoice menuLoopMouse(Program& program) {
  const toolkit::Screen screen = program.screen();
  toolkit::showPointer(screen);
  for (;;) {
    waitForMouseChoice(screen);
    for (int focus : hitTestOrder(screen.adapter)) {
      // A click that hits no button runs through the whole list and the loop simply waits again.
      if (!toolkit::hitTest(screen, focusButton(screen.adapter, focus))) continue;
      if (const std::optional<MenuChoice> choice = chooseMenuButton(program, focus)) return *choice;
      // Stops at the first button hit, so one click sets off one action at most.
      break;
    }
  }
}

MenuChoice menuLoopKeyboard(Program& program) {
  int focus = kFocusPlay;
  for (;;) {
    // The focus is kept between rounds, so pressing Enter repeatedly on an option button goes on
    // stepping the same value.
    focus = waitForKeyboardChoice(program.screen(), focus);
    if (const std::optional<MenuChoice> choice = chooseMenuButton(program, focus)) return *choice;
  }
}

}  // namespace flow

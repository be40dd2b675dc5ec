// Random user input for the soak: keys, clicks, holds and pauses, weighted by screen.
#include "random_input.h"

#include <array>
#include <string>

#include "flow/menu_loops.h"
#include "game/game_loop.h"
#include "help/help_layout.h"
#include "platform/mouse_driver.h"

namespace robustness {
namespace {

using platform::headless::ButtonChange;
using platform::headless::PointerMove;
using platform::headless::ScriptEvent;

// Script times count in microseconds, so between(50, 500) * kMs draws 50000 to 500000.
constexpr std::int64_t kMs = 1000;
constexpr std::int64_t kSecond = 1000000;

constexpr std::array<std::string_view, 26> kNamedKeys{
    "Enter", "Esc", "Space", "Tab",  "Backspace", "Up",  "Down", "Left", "Right",
    "Home",  "End", "PgUp",  "PgDn", "Ins",       "Del", "F1",   "F2",   "F3",
    "F4",    "F5",  "F6",    "F7",   "F8",        "F9",  "F10",  "F11"};

// The printable characters but the blank ("!" to "~"), each its own one-letter name.
constexpr std::string_view kPrintable =
    "!\"#$%&'()*+,-./"
    "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// Gives 26 named keys plus 94 printable ones, 120 names. The one-letter names are views into
// kPrintable, which lasts as long as the program, so no text is copied.
std::vector<std::string_view> makeEveryKeyName() {
  std::vector<std::string_view> names(kNamedKeys.begin(), kNamedKeys.end());
  for (std::size_t i = 0; i < kPrintable.size(); ++i) names.push_back(kPrintable.substr(i, 1));
  return names;
}

// The keys each screen answers to; the rest of the keyboard comes from everyKeyName.
constexpr std::array<std::string_view, 21> kMenuKeys{
    "p",    "l",    "s",     "a", "r", "c", "m", "g", "Enter", "Space", "Up",
    "Down", "Left", "Right", "2", "4", "6", "8", "P", "L",     "S"};
// pick draws evenly over the entries, so a name listed twice comes twice as often: "h" has 2
// chances in 16 here, "H" has 1.
constexpr std::array<std::string_view, 16> kMouseGameKeys{
    "h",    "H",   "h",    "s",    "Up", "Down", "Left",  "Right",
    "Home", "End", "PgUp", "PgDn", "4",  "6",    "Enter", "Space"};
constexpr std::array<std::string_view, 17> kKeyboardGameKeys{
    "Enter", "Space", "Enter", "Up", "Down", "Left", "Right", "Home", "End",
    "PgUp",  "PgDn",  "4",     "6",  "h",    "H",    "h",     "s"};
constexpr std::array<std::string_view, 14> kHelpKeys{
    "PgUp", "PgDn", "Up", "Down", "n", "p", "2", "8", "3", "9", "Left", "Right", "Enter", "r"};
// Keys that leave a screen or the program: pressed now and then, not often.
constexpr std::array<std::string_view, 8> kLeavingKeys{"Esc", "e", "E", "x", "X", "b", "B", "Esc"};

// Every entry has the same chance, so the weights lie in the tables themselves.
template <std::size_t N>
std::string_view pick(RandomInput& input, const std::array<std::string_view, N>& keys) {
  return keys[input.below(N)];
}

}  // namespace

std::string_view screenName(ScreenKind screen) {
  switch (screen) {
    case ScreenKind::Menu:
      return "the opening screen";
    case ScreenKind::Help:
      return "the help pages";
    case ScreenKind::Game:
      return "a game";
    case ScreenKind::Message:
      return "the end-of-game message";
    case ScreenKind::ExitScreen:
      return "the exit screen";
    case ScreenKind::Unknown:
      break;
  }
  return "no known screen";
}

// The list is built at the first call and then kept, so the span and the names in it stay valid
// for later callers.
std::span<const std::string_view> everyKeyName() {
  static const std::vector<std::string_view> names = makeEveryKeyName();
  return names;
}

// The chances are taken in turn: 15 in 100 keys come from the whole keyboard, then 2 in 100 of the
// remaining 85 (1.7) from the leaving keys, and about 83 from the screen's own list. The whole
// keyboard holds Esc and the letters too, so leaving keys also turn up that way.
std::string_view RandomInput::keyFor(const InputContext& context) {
  if (percent(15)) {
    const auto all = everyKeyName();
    return all[below(all.size())];
  }
  if (percent(2)) return pick(*this, kLeavingKeys);
  switch (context.screen) {
    case ScreenKind::Menu:
      return pick(*this, kMenuKeys);
    case ScreenKind::Game:
      return context.mouseInUse ? pick(*this, kMouseGameKeys) : pick(*this, kKeyboardGameKeys);
    case ScreenKind::Help:
      return pick(*this, kHelpKeys);
    case ScreenKind::Message:
    case ScreenKind::ExitScreen:
    case ScreenKind::Unknown:
      break;
  }
  const auto all = everyKeyName();
  return all[below(all.size())];
}

RandomInput::Point RandomInput::anywhere(const InputContext& context) {
  // A little past every edge: the driver keeps the pointer inside its range.
  return {static_cast<int>(between(-30, 670)),
          static_cast<int>(between(-30, context.maxDriverY + 30))};
}

// The box's edges count as inside. On CGA one record column covers two driver columns, so a drawn
// x of 100 gives 200 or 201; the rows are not scaled.
RandomInput::Point RandomInput::inside(const InputContext& context,
                                       const toolkit::ButtonRecord& record) {
  const int x = static_cast<int>(between(record.x1, record.x2));
  const int y = static_cast<int>(between(record.y1, record.y2));
  if (context.adapter == platform::Adapter::Cga) return {2 * x + static_cast<int>(below(2)), y};
  return {x, y};
}

RandomInput::Point RandomInput::targetFor(const InputContext& context) {
  if (percent(20)) return anywhere(context);
  switch (context.screen) {
    case ScreenKind::Menu: {
      // EXIT (focus 5) ends the run: it is aimed at far less often than the rest.
      int focus = static_cast<int>(between(1, flow::lastFocus(context.adapter)));
      // Nine in ten draws of EXIT are turned into the play button, which is therefore aimed at
      // more often than the others.
      if (focus == flow::kFocusExit && !percent(10)) focus = flow::kFocusPlay;
      return inside(context, flow::focusButton(context.adapter, focus));
    }
    case ScreenKind::Game: {
      const game::GameLayout& layout = *context.gameLayout;
      // With the 20 in 100 already sent anywhere, squares get 0.8 * 0.8 = 64 in 100 of the game's
      // targets and the boxes below share 16.
      if (percent(80)) {
        const auto centre = game::squareCentre(
            layout, {static_cast<int>(below(static_cast<std::uint64_t>(layout.rows))),
                     static_cast<int>(below(static_cast<std::uint64_t>(layout.columns)))});
        return {centre.x, centre.y};
      }
      const std::array<const toolkit::ButtonRecord*, 7> buttons{
          &layout.save,        &layout.help,         &layout.exit,       &layout.foundCounter,
          &layout.leftCounter, &layout.minesCounter, &layout.timeCounter};
      // The boss box is kept out of the even draw: it gets 2 in 100 of the box targets, about 1 in
      // 300 of all targets in a game.
      if (percent(2)) return inside(context, layout.boss);
      return inside(context, *buttons[below(buttons.size())]);
    }
    case ScreenKind::Help: {
      const help::HelpLayout& layout = help::helpLayout(context.adapter);
      const std::array<const toolkit::ButtonRecord*, 5> buttons{
          &layout.scrollUp, &layout.prevPage, &layout.nextPage, &layout.scrollDown,
          &layout.returnToGame};
      return inside(context, *buttons[below(buttons.size())]);
    }
    case ScreenKind::Message:
    case ScreenKind::ExitScreen:
    case ScreenKind::Unknown:
      break;
  }
  return anywhere(context);
}

int RandomInput::nextAction(const InputContext& context, std::int64_t nowUs,
                            std::vector<ScriptEvent>& out) {
  // A player's pace: at once, quick, steady or slow.
  const int pace = static_cast<int>(below(10));
  // One action in ten comes at once, three in ten within 50 ms, five in ten within half a second
  // and one in ten after up to three seconds.
  std::int64_t at = nowUs + (pace == 0  ? 0
                             : pace < 4 ? between(1, 50) * kMs
                             : pace < 9 ? between(50, 500) * kMs
                                        : between(500, 3000) * kMs);
  // The time is held by reference and only moves forward, so each delay counts from the event
  // before it and the events of one action stay in time order.
  auto add = [&out, &at](platform::headless::ScriptAction action, std::int64_t afterUs = 0) {
    at += afterUs;
    out.push_back(ScriptEvent{at, 0, std::move(action)});
  };
  // The result is dereferenced untested, so every name in the key tables must be one that keyNamed
  // knows.
  auto key = [&](std::string_view name) { add(*platform::headless::keyNamed(name)); };
  const std::uint16_t button = percent(context.screen == ScreenKind::Game ? 30 : 15)
                                   ? platform::kRightButton
                                   : platform::kLeftButton;

  // With a mouse, rolls 0 to 39 are a key, 40 to 42 typed ahead, 43 and 44 a pause, 45 to 47 a
  // move, 48 and 49 both buttons, 50 to 55 a hold and 56 to 99 a click. Without one, keys take 0
  // to 84 and the holds end at 95 to 99.
  const int roll = static_cast<int>(below(100));
  const int keyShare = context.mouseInUse ? 40 : 85;
  if (roll < keyShare) {
    key(keyFor(context));
    return 1;
  }
  if (roll < keyShare + 3) {  // typed ahead: several keys before the program reads any
    const int count = static_cast<int>(between(2, 6));
    // All these keys carry the same time and are chosen for the screen as it is now, even if the
    // first of them leaves it.
    for (int i = 0; i < count; ++i) key(keyFor(context));
    return count;
  }
  if (roll < keyShare + 5) {  // a pause: the clock runs on; now and then a very long one
    // The pause comes on top of the pace: 1 to 90 seconds, or 10 to 70 minutes one time in twenty.
    at += percent(5) ? between(10LL * 60, 70LL * 60) * kSecond : between(1, 90) * kSecond;
    // Moving the time on appends nothing by itself; this move is the event that carries the later
    // time.
    add(PointerMove{static_cast<int>(between(0, 639)),
                    static_cast<int>(between(0, context.maxDriverY))});
    return 1;
  }
  const Point point = targetFor(context);
  if (roll < keyShare + 8) {  // a move alone
    add(PointerMove{point.x, point.y});
    return 1;
  }
  if (roll < keyShare + 10) {  // both buttons together, let go one after the other
    add(PointerMove{point.x, point.y});
    add(ButtonChange{platform::kLeftButton, true});
    add(ButtonChange{platform::kRightButton, true}, between(0, 80) * kMs);
    add(ButtonChange{platform::kLeftButton, false}, between(10, 600) * kMs);
    add(ButtonChange{platform::kRightButton, false}, between(0, 300) * kMs);
    return 1;
  }
  add(PointerMove{point.x, point.y});
  add(ButtonChange{button, true});
  if (roll < keyShare + 16) {  // held: the pointer may wander while the button is down
    if (percent(50)) {
      // The second target is drawn afresh, so the button may be let go over another box than the
      // one it was pressed on. Such a hold lasts 500 to 4500 ms in all.
      const Point elsewhere = targetFor(context);
      add(PointerMove{elsewhere.x, elsewhere.y}, between(100, 1500) * kMs);
    }
    add(ButtonChange{button, false}, between(400, 3000) * kMs);
    return 1;
  }
  add(ButtonChange{button, false}, between(10, 400) * kMs);
  return 1;
}

}  // namespace robustness

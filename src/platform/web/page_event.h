// The input the page queues for the program, and the names the page knows its numbers by
// (handed over in the page's contract: the page's script never writes a number of them).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::web {

// One input event as the page queued it. Positions are in device pixels of the stage.
struct PageEvent {
  enum class Kind : std::uint8_t {
    Key = 1,          // key and code, modifiers: PageModifier bits
    PointerMove = 2,  // x, y
    ButtonDown = 3,   // buttons (driver bits), x, y, touch
    ButtonUp = 4,     // buttons, x, y, touch
    Stage = 5,        // x, y: the stage's new size
    Wake = 6,         // nothing to take: the tab came back, time to look at the clock
    ReleaseAll = 7,   // the page lost the focus: nothing stays held
    PadButton = 8,    // x: the controller's number, y: the standard mapping's button, pressed,
                      // value (0 to 1)
    PadAxis = 9,      // x: the controller, y: the standard mapping's axis, value (-1 to 1)
    PadGone = 10,     // x: the controller, unplugged
  };
  Kind kind = Kind::Wake;
  int x = 0;
  int y = 0;
  std::uint16_t buttons = 0;
  int modifiers = 0;
  bool touch = false;
  bool pressed = false;
  double value = 0;
  std::string key;
  std::string code;
};

template <typename Value>
struct PageName {
  std::string_view name;
  Value value;
};

inline constexpr std::array<PageName<PageEvent::Kind>, 10> kPageEventKinds{{
    {"Key", PageEvent::Kind::Key},
    {"PointerMove", PageEvent::Kind::PointerMove},
    {"ButtonDown", PageEvent::Kind::ButtonDown},
    {"ButtonUp", PageEvent::Kind::ButtonUp},
    {"Stage", PageEvent::Kind::Stage},
    {"Wake", PageEvent::Kind::Wake},
    {"ReleaseAll", PageEvent::Kind::ReleaseAll},
    {"PadButton", PageEvent::Kind::PadButton},
    {"PadAxis", PageEvent::Kind::PadAxis},
    {"PadGone", PageEvent::Kind::PadGone},
}};

// The modifier bits of a Key event.
namespace page_modifier {
inline constexpr int Shift = 1, Ctrl = 2, Alt = 4, Meta = 8, AltGraph = 16;
}
inline constexpr std::array<PageName<int>, 5> kPageModifiers{{
    {"Shift", page_modifier::Shift},
    {"Ctrl", page_modifier::Ctrl},
    {"Alt", page_modifier::Alt},
    {"Meta", page_modifier::Meta},
    {"AltGraph", page_modifier::AltGraph},
}};

// What the page's storedSize answers besides a size.
inline constexpr int kNoSuchStoredFile = -1;
inline constexpr int kStoredFileNotBytes = -2;

// How a store went, as the page's store answers.
enum class StoreOutcome { Kept = 0, StorageFull = 1, NoStorage = 2 };

}  // namespace platform::web

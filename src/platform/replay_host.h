// What a host (the window, the page) does for a replay of a recording it shows: its clock, the
// viewer's controls, the picture, the status line and the beep.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/picture_geometry.h"
#include "platform/speaker.h"

namespace platform {

class DisplayAdapter;

// What the viewer of a replay asks for; the game never sees the viewer's keys.
enum class ReplayControl : std::uint8_t {
  PauseOrGoOn,      // Space
  StepToNextInput,  // Right
  Faster,           // +
  Slower,           // -
  StartAgain,       // Home
  Leave,            // Esc, or the window closed
};

class ReplayHost {
 public:
  virtual ~ReplayHost() = default;

  // A monotonic clock, in microseconds from any origin.
  virtual std::int64_t hostNowUs() = 0;
  // What the viewer asked for since the last call, in order; never blocks.
  virtual std::vector<ReplayControl> takeControls() = 0;
  // Blocks until the viewer acts or the host needs the picture again, or `timeoutMs` has
  // passed when given (never 0).
  virtual void waitForViewer(std::optional<int> timeoutMs) = 0;
  // The picture must be drawn whole whatever the screen did (a new size, an exposure).
  virtual bool pictureStale() const { return false; }
  // Shows what changed on `display` (all of it when stale), with the pointer's tip on
  // `pointerTip` (a mode pixel) when given.
  virtual void present(DisplayAdapter& display, std::optional<Point> pointerTip) = 0;
  // Where the replay stands ("Replay 0:42 / 2:31 · 1×"): the window's title.
  virtual void showStatus(std::string_view text) = 0;
  virtual void beep(const Beep& /*beep*/) {}
};

}  // namespace platform

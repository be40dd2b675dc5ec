// The window a recording is watched in: the game's window, showing the replay's pictures and
// playing its beeps, its title telling where the replay stands, its keys the viewer's.
#include "platform/sdl/replay_window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include "platform/display_adapter.h"
#include "platform/sdl/interrupt_wake_up.h"
#include "platform/sdl/key_mapping.h"
#include "platform/sdl/replay_keys.h"
#include "platform/sdl/speaker_sound.h"
#include "platform/sdl/window_picture.h"

namespace platform::sdl {
namespace {

// The display is looked at once a millisecond at most, as in the game's window.
constexpr std::int64_t kDisplayLookUs = 1000;

// Runs the viewer's side of a replay on one SDL window, which it owns together with SDL itself:
// destroying it shuts SDL down. takeControls() and waitForViewer() both pass events to handle(),
// which queues controls in controls_ and marks the picture stale; the next takeControls() hands
// the controls over and the next present() draws the picture whole.
class ReplayWindow final : public ReplayHost {
 public:
  explicit ReplayWindow(SDL_Window* window) : window_(window), picture_(window) {}
  ReplayWindow(const ReplayWindow&) = delete;
  ReplayWindow& operator=(const ReplayWindow&) = delete;
  ~ReplayWindow() override {
    // First, since the wake-up thread pushes into SDL's queue and must have stopped before
    // SDL_Quit.
    stopWakingWindow();
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  std::int64_t hostNowUs() override {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(since).count();
  }
  std::vector<ReplayControl> takeControls() override;
  void waitForViewer(std::optional<int> timeoutMs) override;
  bool pictureStale() const override { return pictureDirty_; }
  void present(DisplayAdapter& display, std::optional<Point> pointerTip) override {
    // The mark stays when present() returns false, so the next call tries the whole picture again.
    if (picture_.present(display, pointerTip, pictureDirty_)) pictureDirty_ = false;
  }
  void showStatus(std::string_view text) override {
    // The view need not end in a null character, which SDL requires, hence the copy.
    SDL_SetWindowTitle(window_, std::string(text).c_str());
  }
  void beep(const Beep& beep) override { sound_.play(beep); }

 private:
  void handle(const SDL_Event& event);

  SDL_Window* window_;
  WindowPicture picture_;
  SpeakerSound sound_;
  std::vector<ReplayControl> controls_;
  bool pictureDirty_ = true;
  // Long enough ago that the first takeControls() pumps at once; the full minimum would overflow
  // when subtracted from the clock.
  std::int64_t lookedAtDisplayUs_ = std::numeric_limits<std::int64_t>::min() / 2;
};

std::vector<ReplayControl> ReplayWindow::takeControls() {
  const std::int64_t nowUs = hostNowUs();
  if (nowUs - lookedAtDisplayUs_ >= kDisplayLookUs) {
    SDL_PumpEvents();
    lookedAtDisplayUs_ = nowUs;
  }
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event);
  sound_.closeWhenPlayed(SDL_GetTicks64());
  std::vector<ReplayControl> taken;
  taken.swap(controls_);
  return taken;
}

void ReplayWindow::waitForViewer(std::optional<int> timeoutMs) {
  // A beep that has played out closes the sound device, as in the game's window.
  if (const std::optional<std::uint64_t> closeAt = sound_.closeWhenPlayed(SDL_GetTicks64())) {
    // The inner min keeps the unsigned difference from wrapping once the time has passed, and the
    // cap fits an int. With closing due in 200 ms, a 500 ms timeout becomes 200, and so does an
    // endless wait; when overdue, 0 is raised to 1.
    const auto closeInMs = static_cast<int>(
        std::min<std::uint64_t>(*closeAt - std::min(*closeAt, SDL_GetTicks64()), 1u << 30));
    timeoutMs = std::max(1, timeoutMs ? std::min(*timeoutMs, closeInMs) : closeInMs);
  }
  SDL_Event event;
  const int got = timeoutMs ? SDL_WaitEventTimeout(&event, *timeoutMs) : SDL_WaitEvent(&event);
  // The wait pumped events itself, so takeControls() need not do so again within the millisecond.
  // Only one event is handled here; others stay queued for it.
  lookedAtDisplayUs_ = hostNowUs();
  if (got) handle(event);
}

void ReplayWindow::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      controls_.push_back(ReplayControl::Leave);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) controls_.push_back(ReplayControl::Leave);
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          event.window.event == SDL_WINDOWEVENT_RESIZED ||
          event.window.event == SDL_WINDOWEVENT_RESTORED ||
          event.window.event == SDL_WINDOWEVENT_SHOWN)
        pictureDirty_ = true;
      break;
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      if (decideKeyDown(key.sym, key.mod).action == KeyAction::ToggleFullScreen) {
        // Key repeats are ignored here, or holding Alt+Enter would flip the window back and forth;
        // the viewer's keys below do repeat.
        if (event.key.repeat == 0) {
          const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
          SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          pictureDirty_ = true;
        }
      } else if (const std::optional<ReplayControl> control =
                     replayControlForKey(key.sym, key.mod)) {
        controls_.push_back(*control);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

std::unique_ptr<ReplayHost> makeReplayWindow(const WindowOptions& options, std::string& error) {
  SDL_Window* window = openGameWindow(options, error);
  if (!window) return nullptr;
  // The window now belongs to the ReplayWindow, which destroys it.
  return std::make_unique<ReplayWindow>(window);
}

}  // namespace platform::sdl

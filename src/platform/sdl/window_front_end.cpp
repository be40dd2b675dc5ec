// The game window: the SDL2 front end that shows the virtual PC and feeds it the player's input.
#include "platform/sdl/window_front_end.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include "platform/host_pump.h"
#include "platform/notice_text.h"
#include "platform/pc.h"
#include "platform/picture_geometry.h"
#include "platform/records_file.h"
#include "platform/sdl/game_controllers.h"
#include "platform/sdl/interrupt_wake_up.h"
#include "platform/sdl/key_mapping.h"
#include "platform/sdl/lost_display.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/mouse_input.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/speaker_sound.h"
#include "platform/sdl/window_picture.h"
#include "platform/sdl/window_title.h"

namespace platform::sdl {
namespace {

// The display is looked at once a millisecond at most: the reads that follow a wake-up find
// what it brought in the queue.
constexpr std::int64_t kDisplayLookUs = 1000;

// How long the title names a screenshot just written, or a notice; and a game's result.
constexpr std::uint64_t kTitleNoteMs = 2000;
constexpr std::uint64_t kResultNoteMs = 5000;
constexpr const char* kTitle = "Karnolith";

// The window's host side of the pump: SDL events in, the window surface out.
class WindowFrontEnd final : public HostPump {
 public:
  WindowFrontEnd(SDL_Window* window, const WindowOptions& options)
      : window_(window),
        picture_(window),
        screenshotFolder_(options.screenshotFolder),
        recordsFile_(options.recordsFile),
        reportFirstFrame_(std::getenv("KARNOLITH_REPORT_FIRST_FRAME") != nullptr) {}
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  ~WindowFrontEnd() override {
    stopWakingWindow();
    controllers_.reset();
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  void beep(const Beep& beep) override { sound_.play(beep); }
  // The picture is brought up to date first, so that the box stands over what led to it.
  void tellPlayer(Pc& pc, std::string_view message) override {
    showPicture(pc);
    showMessageBox(window_, message);
  }
  void notify(Pc& pc, Notice notice) override;
  void gameEnded(Pc& pc, const GameResult& result) override;

 private:
  std::int64_t hostNowUs() override;
  void takeHostEvents(Pc& pc) override;
  void sleepFor(const Pc& pc, std::int64_t us) override;
  void waitForHostEvent(const Pc& pc, std::optional<int> timeoutMs) override;
  bool presentPicture(Pc& pc, std::optional<Point> pointerTip) override;
  bool pictureStale(const Pc& /*pc*/) const override { return pictureDirty_; }
  void placeHostPointer(Pc& pc, Point modePixel) override;
  std::optional<std::int64_t> hostWakeUpInUs() override;

  void handle(Pc& pc, const SDL_Event& event);
  void handleKeyDown(Pc& pc, const SDL_KeyboardEvent& key);
  void handleWindowEvent(Pc& pc, const SDL_WindowEvent& window);
  void handleButton(Pc& pc, const SDL_MouseButtonEvent& button);
  void handlePad(Pc& pc, const PadChange& change);
  void moveHostPointer(Pc& pc, int windowX, int windowY);
  void takeScreenshot(const Pc& pc);
  void noteInTitle(const std::string& note, std::uint64_t forMs = kTitleNoteMs);
  void restoreTitleWhenDue();

  SDL_Window* window_;
  WindowPicture picture_;
  SpeakerSound sound_;
  // Started once the first picture is up, so the window comes as fast as a bare one; closed
  // before SDL is shut down.
  std::optional<GameControllers> controllers_;
  std::int64_t lookedAtDisplayUs_ = std::numeric_limits<std::int64_t>::min() / 2;
  std::optional<SDL_Event> eventOfTheWait_;  // the event that ended the wait, taken first

  bool dropNextText_ = false;
  FocusState focus_;
  std::uint16_t focusClickButtons_ = 0;  // pressed to focus the window: their release is kept too

  bool pictureDirty_ = true;  // the window needs the whole picture (shown, resized, exposed)
  std::function<std::optional<std::filesystem::path>()> screenshotFolder_;
  std::optional<std::filesystem::path> recordsFile_;
  std::string standingTitle_ = kTitle;             // what a note gives way to
  std::optional<std::uint64_t> restoreTitleAtMs_;  // SDL_GetTicks64
  bool reportFirstFrame_;
};

std::int64_t WindowFrontEnd::hostNowUs() {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(since).count();
}

void WindowFrontEnd::sleepFor(const Pc& /*pc*/, std::int64_t us) {
  std::this_thread::sleep_for(std::chrono::microseconds(us));
}

void WindowFrontEnd::waitForHostEvent(const Pc& /*pc*/, std::optional<int> timeoutMs) {
  SDL_Event event;
  const int got = timeoutMs ? SDL_WaitEventTimeout(&event, *timeoutMs) : SDL_WaitEvent(&event);
  lookedAtDisplayUs_ = hostNowUs();  // the wait looked at the display
  if (got) eventOfTheWait_ = event;
}

// With the clock event off and no sound playing, nothing but the player wakes the game.
std::optional<std::int64_t> WindowFrontEnd::hostWakeUpInUs() {
  std::optional<std::int64_t> ms;
  const std::uint64_t nowMs = SDL_GetTicks64();
  if (const std::optional<std::uint64_t> closeAt = sound_.closeWhenPlayed(nowMs)) {
    ms = static_cast<std::int64_t>(*closeAt - nowMs);
  }
  if (restoreTitleAtMs_) {
    const std::int64_t restoreInMs =
        *restoreTitleAtMs_ > nowMs ? static_cast<std::int64_t>(*restoreTitleAtMs_ - nowMs) : 0;
    ms = ms ? std::min(*ms, restoreInMs) : restoreInMs;
  }
  std::optional<std::int64_t> us;
  if (ms) us = *ms * 1000;
  if (const std::optional<std::int64_t> lookUs =
          controllers_ ? controllers_->nextLookInUs(hostNowUs()) : std::nullopt)
    us = us ? std::min(*us, *lookUs) : *lookUs;
  return us;
}

void WindowFrontEnd::takeHostEvents(Pc& pc) {
  if (eventOfTheWait_) {
    const SDL_Event event = *eventOfTheWait_;
    eventOfTheWait_.reset();
    handle(pc, event);
  }
  // Once for all the queue: SDL_PollEvent would look at the display again for every event.
  const std::int64_t nowUs = hostNowUs();
  if (nowUs - lookedAtDisplayUs_ >= kDisplayLookUs) {
    SDL_PumpEvents();
    lookedAtDisplayUs_ = nowUs;
  }
  if (controllers_) controllers_->look(nowUs);
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    handle(pc, event);
  }
  restoreTitleWhenDue();
}

void WindowFrontEnd::handle(Pc& pc, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      pc.endProgram(exit_status::Ended);  // as F12: nothing is saved
    case SDL_WINDOWEVENT:
      handleWindowEvent(pc, event.window);
      break;
    case SDL_KEYDOWN:
      handleKeyDown(pc, event.key);
      break;
    case SDL_TEXTINPUT:
      if (dropNextText_) {
        dropNextText_ = false;
        break;
      }
      for (const KeyStroke stroke : strokesForText(event.text.text)) pc.pressKey(stroke);
      break;
    case SDL_MOUSEMOTION:
      moveHostPointer(pc, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      handleButton(pc, event.button);
      break;
    default:
      if (!controllers_) break;
      if (const std::optional<PadChange> change = controllers_->handle(event, hostNowUs()))
        handlePad(pc, *change);
      break;
  }
}

void WindowFrontEnd::handlePad(Pc& pc, const PadChange& change) {
  switch (change.kind) {
    case PadChange::Kind::Button:
      padButton(pc, change.pad, change.button, change.down);
      break;
    case PadChange::Kind::Axis:
      padAxis(pc, change.pad, change.axis, change.value);
      break;
    case PadChange::Kind::Gone:
      padGone(pc, change.pad);
      break;
  }
}

void WindowFrontEnd::handleButton(Pc& pc, const SDL_MouseButtonEvent& button) {
  const std::uint16_t bit = buttonBit(button.button);
  if (bit == 0) return;
  if (button.type == SDL_MOUSEBUTTONDOWN) {
    if (clickOnlyFocuses(focus_, button.timestamp)) {
      focusClickButtons_ |= bit;
      return;
    }
    moveHostPointer(pc, button.x, button.y);
    pressButtons(pc, bit);
    return;
  }
  if (focusClickButtons_ & bit) {
    focusClickButtons_ &= static_cast<std::uint16_t>(~bit);
    return;
  }
  moveHostPointer(pc, button.x, button.y);
  releaseButtons(pc, bit);
}

void WindowFrontEnd::handleKeyDown(Pc& pc, const SDL_KeyboardEvent& key) {
  const KeyDecision decision = decideKeyDown(key.keysym.sym, key.keysym.mod);
  dropNextText_ = decision.dropText;
  switch (decision.action) {
    case KeyAction::Stroke:
      pc.pressKey(decision.stroke);
      break;
    case KeyAction::ToggleFullScreen:
      if (key.repeat == 0) {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        pictureDirty_ = true;
      }
      break;
    case KeyAction::Screenshot:
      if (key.repeat == 0) takeScreenshot(pc);
      break;
    case KeyAction::Nothing:
      break;
  }
}

void WindowFrontEnd::takeScreenshot(const Pc& pc) {
  const std::optional<std::filesystem::path> asked =
      screenshotFolder_ ? screenshotFolder_() : std::nullopt;
  std::error_code failure;
  const std::filesystem::path folder = asked.value_or(std::filesystem::current_path(failure));
  if (asked) std::filesystem::create_directories(folder, failure);
  std::string error;
  std::optional<std::filesystem::path> path;
  if (failure) {
    error = "cannot use the folder " + folder.string() + ": " + failure.message();
  } else {
    path = saveScreenshot(pc.display(), folder, error);
  }
  if (!path) {
    std::fprintf(stderr, "karnolith: screenshot: %s\n", error.c_str());
    noteInTitle("Screenshot not saved");
    return;
  }
  // A screenshot in the current folder is named as before; elsewhere the whole path tells where.
  std::fprintf(stderr, "karnolith: screenshot %s\n",
               asked ? path->c_str() : path->filename().c_str());
  noteInTitle("Screenshot saved: " + path->filename().string());
}

void WindowFrontEnd::noteInTitle(const std::string& note, std::uint64_t forMs) {
  setWindowTitle(window_, note);
  restoreTitleAtMs_ = SDL_GetTicks64() + forMs;
}

void WindowFrontEnd::restoreTitleWhenDue() {
  if (!restoreTitleAtMs_ || SDL_GetTicks64() < *restoreTitleAtMs_) return;
  restoreTitleAtMs_.reset();
  setWindowTitle(window_, standingTitle_);
}

void WindowFrontEnd::notify(Pc& /*pc*/, Notice notice) {
  const std::string text(noticeText(notice));
  if (!noticeStands(notice)) {
    noteInTitle(text);
    return;
  }
  standingTitle_ = text;
  restoreTitleAtMs_.reset();
  setWindowTitle(window_, text);
}

// The game goes into the player's records; the title tells its time and the board's best.
void WindowFrontEnd::gameEnded(Pc& pc, const GameResult& result) {
  if (!recordsFile_) return;
  if (const std::optional<std::string> note = keepGameRecord(pc, *recordsFile_, result))
    noteInTitle(*note, kResultNoteMs);
}

void WindowFrontEnd::handleWindowEvent(Pc& pc, const SDL_WindowEvent& window) {
  switch (window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      pc.endProgram(exit_status::Ended);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focus_.focused = true;
      focus_.everFocused = true;
      focus_.gainedAtMs = window.timestamp;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focus_.focused = false;
      // The releases may go to another window: nothing stays held in the game.
      focusClickButtons_ = 0;
      releaseAllButtons(pc);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
      pictureDirty_ = true;
      break;
    default:
      break;
  }
}

void WindowFrontEnd::moveHostPointer(Pc& pc, int windowX, int windowY) {
  pointerTo(pc, picture_.geometry(pc.display().mode()), Point{windowX, windowY});
}

void WindowFrontEnd::placeHostPointer(Pc& pc, Point modePixel) {
  if (SDL_GetMouseFocus() != window_) return;
  const Point target = picture_.geometry(pc.display().mode()).windowPositionOf(modePixel);
  SDL_WarpMouseInWindow(window_, target.x, target.y);
}

bool WindowFrontEnd::presentPicture(Pc& pc, std::optional<Point> pointerTip) {
  if (!picture_.present(pc.display(), pointerTip, pictureDirty_)) return false;
  pictureDirty_ = false;
  if (!controllers_) controllers_.emplace();
  if (reportFirstFrame_) {
    reportFirstFrame_ = false;
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "karnolith: first frame at %lld us\n",
                 static_cast<long long>(
                     std::chrono::duration_cast<std::chrono::microseconds>(since).count()));
  }
  return true;
}

std::string environmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// SDL falls back to drivers that show nothing when no display can be reached; a game run
// there would wait invisibly for ever. Only a user who asks for one by SDL_VIDEODRIVER gets it.
std::optional<std::string> refusedVideoDriver() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!environmentValue("SDL_VIDEODRIVER").empty() || !driver) return std::nullopt;
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return std::nullopt;
  const std::string x11 = environmentValue("DISPLAY");
  const std::string wayland = environmentValue("WAYLAND_DISPLAY");
  if (x11.empty() && wayland.empty())
    return "no display could be opened: neither DISPLAY nor WAYLAND_DISPLAY is set";
  return "no display could be opened at " + (x11.empty() ? "" : "DISPLAY=" + x11) +
         (x11.empty() || wayland.empty() ? "" : " or ") +
         (wayland.empty() ? "" : "WAYLAND_DISPLAY=" + wayland);
}

// The first size: the largest whole multiple of 640 x 480 that fits the desktop, at most 3.
int firstScale(const WindowOptions& options) {
  if (options.scale > 0) return options.scale;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return fittingScale(Size{usable.w, usable.h});
}

// A window manager's frame comes on top of the window's size: where the frame is known and
// the window with it would reach past the desktop, the window is made smaller and put inside.
void keepTitleBarOnDesktop(SDL_Window* window, const SDL_Rect& usable) {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) return;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window, &width, &height);
  if (width + left + right <= usable.w && height + top + bottom <= usable.h) return;
  const Rect fitted = pictureRect(Size{usable.w - left - right, usable.h - top - bottom});
  SDL_SetWindowSize(window, fitted.width, fitted.height);
  SDL_SetWindowPosition(window, usable.x + left, usable.y + top);
}

void setIcon(SDL_Window* window, const WindowOptions& options) {
  const auto pixels = static_cast<std::size_t>(options.iconSize) *
                      static_cast<std::size_t>(std::max(options.iconSize, 0));
  if (options.iconSize <= 0 || options.iconPixels.size() != pixels) return;
  std::vector<std::uint32_t> copy = options.iconPixels;  // SDL takes the pixels as writable
  SDL_Surface* icon =
      SDL_CreateRGBSurfaceWithFormatFrom(copy.data(), options.iconSize, options.iconSize, 32,
                                         options.iconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

SDL_Window* openGameWindow(const WindowOptions& options, std::string& error) {
  // The window surface must stay a plain picture in memory: no GPU, no GL driver loaded.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  keepSdlFromSignals();
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (const std::optional<std::string> refusal = refusedVideoDriver()) {
    error = *refusal;
    SDL_Quit();
    return nullptr;
  }
  reportLostDisplay();
  const int scale = firstScale(options);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Rect usable{};
  const bool knowDesktop = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale, 480 * scale};
  if (!options.fullscreen && knowDesktop && (place.width > usable.w || place.height > usable.h)) {
    // Centred in what the desktop leaves free, not over its panels.
    const Rect fitted = pictureRect(Size{usable.w, usable.h});
    std::fprintf(stderr,
                 "karnolith: a window of scale %d (%d x %d) does not fit the desktop (%d x %d): "
                 "it is made %d x %d\n",
                 scale, place.width, place.height, usable.w, usable.h, fitted.width, fitted.height);
    place = Rect{usable.x + fitted.x, usable.y + fitted.y, fitted.width, fitted.height};
  }
  SDL_Window* window = SDL_CreateWindow(kTitle, place.x, place.y, place.width, place.height, flags);
  if (!window) {
    error = SDL_GetError();
    SDL_Quit();
    return nullptr;
  }
  if (!options.fullscreen && knowDesktop) keepTitleBarOnDesktop(window, usable);
  SDL_SetWindowMinimumSize(window, 320, 240);
  setIcon(window, options);
  SDL_ShowCursor(SDL_DISABLE);  // the game's own pointer is drawn over the picture
  SDL_StartTextInput();
  wakeWindowOnInterruptSignals();
  return window;
}

std::unique_ptr<platform::FrontEnd> makeWindowFrontEnd(const WindowOptions& options,
                                                       std::string& error) {
  SDL_Window* window = openGameWindow(options, error);
  if (!window) return nullptr;
  return std::make_unique<WindowFrontEnd>(window, options);
}

}  // namespace platform::sdl

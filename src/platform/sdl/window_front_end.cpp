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

#include "platform/pc.h"
#include "platform/picture_geometry.h"
#include "platform/sdl/interrupt_wake_up.h"
#include "platform/sdl/key_mapping.h"
#include "platform/sdl/lost_display.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/mouse_input.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/speaker_sound.h"
#include "platform/sdl/window_picture.h"

namespace platform::sdl {
namespace {

using Clock = std::chrono::steady_clock;

// Reads are paced to about 1 ms each, as on the PC, but a few may run ahead of real time by
// this much: the two or three reads between a wake-up and the next wait then cost no sleep
// (and no wake-up), while a loop of reads (a held button) still cannot spin.
constexpr std::int64_t kReadAllowanceUs = 4000;
constexpr std::int64_t kPumpIntervalUs = 1000;
constexpr std::int64_t kPointerFrameUs = 16000;  // about 60 frames a second

// How long the title names a screenshot just written.
constexpr std::uint64_t kTitleNoteMs = 2000;
constexpr const char* kTitle = "Karnolith";

class WindowFrontEnd final : public FrontEnd {
 public:
  WindowFrontEnd(SDL_Window* window, const WindowOptions& options)
      : window_(window),
        picture_(window),
        screenshotFolder_(options.screenshotFolder),
        reportFirstFrame_(std::getenv("KARNOLITH_REPORT_FIRST_FRAME") != nullptr) {}
  WindowFrontEnd(const WindowFrontEnd&) = delete;
  WindowFrontEnd& operator=(const WindowFrontEnd&) = delete;

  ~WindowFrontEnd() override {
    stopWakingWindow();
    SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  void letTimePass(Pc& pc, std::int64_t us) override;
  void waitForInput(Pc& pc) override;
  void beep(const Beep& beep) override { sound_.play(beep); }
  // The picture is brought up to date first, so that the box stands over what led to it.
  void tellPlayer(Pc& pc, std::string_view message) override {
    presentIfChanged(pc);
    showMessageBox(window_, message);
  }

 private:
  std::int64_t realNowUs(const Pc& pc);
  void pumpEvents(Pc& pc);
  void handle(Pc& pc, const SDL_Event& event);
  void handleKeyDown(Pc& pc, const SDL_KeyboardEvent& key);
  void handleWindowEvent(Pc& pc, const SDL_WindowEvent& window);
  void moveHostPointer(Pc& pc, int windowX, int windowY);
  void followGamePointer(Pc& pc);
  void presentIfChanged(Pc& pc);
  void takeScreenshot(const Pc& pc);
  void noteInTitle(const std::string& note);
  void restoreTitleWhenDue();
  std::optional<std::int64_t> wakeUpInMs(const Pc& pc);

  SDL_Window* window_;
  WindowPicture picture_;
  SpeakerSound sound_;
  std::optional<Clock::time_point> launch_;  // PC time 0
  std::int64_t readsPaidUntilUs_ = 0;
  std::int64_t pumpedAtUs_ = std::numeric_limits<std::int64_t>::min() / 2;
  std::int64_t presentedAtUs_ = std::numeric_limits<std::int64_t>::min() / 2;
  std::optional<std::int64_t> pointerDueUs_;  // a pointer move waits to be shown until then

  bool dropNextText_ = false;
  FocusState focus_;
  HeldButtons buttons_;
  std::uint16_t focusClickButtons_ = 0;  // pressed to focus the window: their release is kept too
  Point knownDriverPosition_{-1, -1};

  bool pictureDirty_ = true;  // the window needs the whole picture (shown, resized, exposed)
  std::function<std::optional<std::filesystem::path>()> screenshotFolder_;
  std::optional<std::uint64_t> restoreTitleAtMs_;  // SDL_GetTicks64
  bool reportFirstFrame_;
};

std::int64_t WindowFrontEnd::realNowUs(const Pc& pc) {
  const Clock::time_point now = Clock::now();
  if (!launch_) launch_ = now - std::chrono::microseconds(pc.nowUs());
  return std::chrono::duration_cast<std::chrono::microseconds>(now - *launch_).count();
}

void WindowFrontEnd::letTimePass(Pc& pc, std::int64_t us) {
  pumpEvents(pc);
  followGamePointer(pc);
  presentIfChanged(pc);
  const std::int64_t nowUs = realNowUs(pc);
  readsPaidUntilUs_ = std::max(readsPaidUntilUs_, nowUs) + std::max<std::int64_t>(us, 0);
  const std::int64_t aheadUs = readsPaidUntilUs_ - nowUs;
  if (aheadUs > kReadAllowanceUs) {
    std::this_thread::sleep_for(std::chrono::microseconds(aheadUs - kReadAllowanceUs));
  }
  pc.advanceTo(std::max(pc.nowUs(), realNowUs(pc)));
}

std::optional<std::int64_t> WindowFrontEnd::wakeUpInMs(const Pc& pc) {
  std::optional<std::int64_t> ms;
  if (const std::optional<std::int64_t> due = pc.clock().nextEventDueUs()) {
    const std::int64_t untilUs = *due - realNowUs(pc);
    ms = untilUs <= 0 ? 0 : (untilUs + 999) / 1000;
  }
  for (const std::optional<std::int64_t>& dueUs : {buttons_.nextReleaseUs(), pointerDueUs_}) {
    if (!dueUs) continue;
    const std::int64_t untilUs = *dueUs - realNowUs(pc);
    const std::int64_t dueMs = untilUs <= 0 ? 0 : (untilUs + 999) / 1000;
    ms = ms ? std::min(*ms, dueMs) : dueMs;
  }
  const std::uint64_t nowMs = SDL_GetTicks64();
  if (const std::optional<std::uint64_t> closeAt = sound_.closeWhenPlayed(nowMs)) {
    const auto closeInMs = static_cast<std::int64_t>(*closeAt - nowMs);
    ms = ms ? std::min(*ms, closeInMs) : closeInMs;
  }
  if (restoreTitleAtMs_) {
    const std::int64_t restoreInMs =
        *restoreTitleAtMs_ > nowMs ? static_cast<std::int64_t>(*restoreTitleAtMs_ - nowMs) : 0;
    ms = ms ? std::min(*ms, restoreInMs) : restoreInMs;
  }
  return ms;
}

void WindowFrontEnd::waitForInput(Pc& pc) {
  followGamePointer(pc);
  presentIfChanged(pc);
  SDL_Event event;
  // With the clock event off and no sound playing, nothing but the player can wake the game.
  const std::optional<std::int64_t> timeoutMs = wakeUpInMs(pc);
  int got = 0;
  if (!timeoutMs) {
    got = SDL_WaitEvent(&event);
  } else if (*timeoutMs > 0) {
    got =
        SDL_WaitEventTimeout(&event, static_cast<int>(std::min<std::int64_t>(*timeoutMs, 1 << 30)));
  }
  pumpedAtUs_ = realNowUs(pc);  // the wait looked at the display
  if (got) handle(pc, event);
  pumpEvents(pc);
  const std::int64_t nowUs = realNowUs(pc);
  readsPaidUntilUs_ = nowUs;
  pc.advanceTo(std::max(pc.nowUs(), nowUs));
  sound_.closeWhenPlayed(SDL_GetTicks64());
  followGamePointer(pc);
  presentIfChanged(pc);
}

void WindowFrontEnd::pumpEvents(Pc& pc) {
  // The display is looked at once a millisecond at most (the reads that follow a wake-up find
  // what it brought in the queue), and once for all the queue: SDL_PollEvent would look again
  // for every event.
  const std::int64_t nowUs = realNowUs(pc);
  if (nowUs - pumpedAtUs_ >= kPumpIntervalUs) {
    SDL_PumpEvents();
    pumpedAtUs_ = nowUs;
  }
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    handle(pc, event);
  }
  restoreTitleWhenDue();
  buttons_.update(realNowUs(pc));
  pc.mouse().hostSetButtons(buttons_.status());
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
    case SDL_MOUSEBUTTONDOWN: {
      const std::uint16_t bit = buttonBit(event.button.button);
      if (bit == 0) break;
      if (clickOnlyFocuses(focus_, event.button.timestamp)) {
        focusClickButtons_ |= bit;
        break;
      }
      moveHostPointer(pc, event.button.x, event.button.y);
      buttons_.press(bit, realNowUs(pc));
      pc.mouse().hostSetButtons(buttons_.status());
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      const std::uint16_t bit = buttonBit(event.button.button);
      if (bit == 0) break;
      if (focusClickButtons_ & bit) {
        focusClickButtons_ &= static_cast<std::uint16_t>(~bit);
        break;
      }
      moveHostPointer(pc, event.button.x, event.button.y);
      buttons_.release(bit, realNowUs(pc));
      pc.mouse().hostSetButtons(buttons_.status());
      break;
    }
    default:
      break;
  }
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

void WindowFrontEnd::noteInTitle(const std::string& note) {
  SDL_SetWindowTitle(window_, note.c_str());
  restoreTitleAtMs_ = SDL_GetTicks64() + kTitleNoteMs;
}

void WindowFrontEnd::restoreTitleWhenDue() {
  if (!restoreTitleAtMs_ || SDL_GetTicks64() < *restoreTitleAtMs_) return;
  restoreTitleAtMs_.reset();
  SDL_SetWindowTitle(window_, kTitle);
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
      buttons_.clear();
      focusClickButtons_ = 0;
      pc.mouse().hostSetButtons(0);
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
  const VideoMode mode = pc.display().mode();
  const Point pixel = picture_.geometry(mode).modePixelAt(Point{windowX, windowY});
  const Point driver{pc.mouse().positionX(), pc.mouse().positionY()};
  if (const std::optional<Point> moved = driverMoveFor(pixel, driver, mode)) {
    pc.mouse().hostMoveTo(moved->x, moved->y);
  }
  knownDriverPosition_ = Point{pc.mouse().positionX(), pc.mouse().positionY()};
}

// The game placed the pointer (or a reset centred it): the driver's position is the truth,
// and the host pointer follows it where the host allows.
void WindowFrontEnd::followGamePointer(Pc& pc) {
  const Point driver{pc.mouse().positionX(), pc.mouse().positionY()};
  if (driver == knownDriverPosition_) return;
  knownDriverPosition_ = driver;
  if (SDL_GetMouseFocus() != window_) return;
  const VideoMode mode = pc.display().mode();
  const Point target = picture_.geometry(mode).windowPositionOf(modePixelOfDriver(driver, mode));
  SDL_WarpMouseInWindow(window_, target.x, target.y);
}

void WindowFrontEnd::presentIfChanged(Pc& pc) {
  DisplayAdapter& display = pc.display();
  std::optional<Point> pointer;
  if (pc.mouse().pointerVisible() && display.info().graphics) {
    pointer =
        modePixelOfDriver(Point{pc.mouse().positionX(), pc.mouse().positionY()}, display.mode());
  }
  if (!pictureDirty_ && !picture_.outdated(display, pointer)) {
    pointerDueUs_.reset();
    return;
  }
  // A pointer that only moved is shown at most once a display frame: a mouse may report far
  // more often than a screen can show. The last place is shown when the frame is over.
  const std::int64_t nowUs = realNowUs(pc);
  if (!pictureDirty_ && !display.damaged() && nowUs - presentedAtUs_ < kPointerFrameUs) {
    pointerDueUs_ = nowUs + kPointerFrameUs;
    return;
  }
  pointerDueUs_.reset();
  if (!picture_.present(display, pointer, pictureDirty_)) return;
  pictureDirty_ = false;
  presentedAtUs_ = nowUs;
  if (reportFirstFrame_) {
    reportFirstFrame_ = false;
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "karnolith: first frame at %lld us\n",
                 static_cast<long long>(
                     std::chrono::duration_cast<std::chrono::microseconds>(since).count()));
  }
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

std::unique_ptr<platform::FrontEnd> makeWindowFrontEnd(const WindowOptions& options,
                                                       std::string& error) {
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
  return std::make_unique<WindowFrontEnd>(window, options);
}

}  // namespace platform::sdl

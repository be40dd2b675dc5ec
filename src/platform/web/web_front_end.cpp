// The page's front end: the virtual PC shown on a canvas and fed by the page's input queue.
#include "platform/web/web_front_end.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/host_mouse.h"
#include "platform/pc.h"
#include "platform/picture_file.h"
#include "platform/picture_geometry.h"
#include "platform/pointer_arrow.h"
#include "platform/web/browser_file_store.h"
#include "platform/web/canvas_layout.h"
#include "platform/web/dom_key_mapping.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_picture.h"

namespace platform::web {
namespace {

// Reads are paced to about 1 ms each, as on the PC, but may run ahead of real time by this
// much: the reads between a wake-up and the next wait cost no suspension, while a loop of
// reads (a held button) still cannot spin. A suspension lasts at least a few ms in a browser.
constexpr std::int64_t kReadAllowanceUs = 4000;

class WebFrontEnd final : public FrontEnd {
 public:
  WebFrontEnd() { giveNamedKeys(namedDomKeys()); }

  void attached(Pc& pc) override { pc.setFileStore(std::make_unique<BrowserFileStore>()); }
  void letTimePass(Pc& pc, std::int64_t us) override;
  void waitForInput(Pc& pc) override;
  void beep(const Beep& beep) override { beepOnPage(beep.frequencyHz, beep.durationMs); }
  void programEnding(Pc& pc, int status) override;

 private:
  std::int64_t realNowUs(const Pc& pc);
  void drainPage(Pc& pc);
  void handle(Pc& pc, const PageEvent& event);
  void handleKey(Pc& pc, const PageEvent& event);
  void handleButton(Pc& pc, const PageEvent& event);
  void movePointer(Pc& pc, Point stagePosition);
  PictureGeometry geometry(VideoMode mode) const;
  void presentIfChanged(Pc& pc);
  std::optional<int> wakeUpInMs(const Pc& pc);

  std::optional<double> launchMs_;  // page time at PC time 0
  std::int64_t readsPaidUntilUs_ = 0;
  Size stage_{640, 480};  // device pixels; the page sends its size before the first read
  HeldButtons buttons_;
  int screenshots_ = 0;

  PagePicture picture_;
  std::optional<std::uint64_t> presentedChange_;
  std::optional<Point> presentedPointer_;
  std::optional<CanvasLayout> presentedLayout_;
};

std::int64_t WebFrontEnd::realNowUs(const Pc& pc) {
  const double nowMs = pageNowMs();
  if (!launchMs_) launchMs_ = nowMs - static_cast<double>(pc.nowUs()) / 1000.0;
  return static_cast<std::int64_t>(std::llround((nowMs - *launchMs_) * 1000.0));
}

void WebFrontEnd::letTimePass(Pc& pc, std::int64_t us) {
  drainPage(pc);
  presentIfChanged(pc);
  const std::int64_t nowUs = realNowUs(pc);
  readsPaidUntilUs_ = std::max(readsPaidUntilUs_, nowUs) + std::max<std::int64_t>(us, 0);
  const std::int64_t aheadUs = readsPaidUntilUs_ - nowUs;
  if (aheadUs > kReadAllowanceUs) {
    suspendFor(static_cast<int>((aheadUs - kReadAllowanceUs + 999) / 1000));
    drainPage(pc);
  }
  pc.advanceTo(std::max(pc.nowUs(), realNowUs(pc)));
  publishFramebuffer(pc.display().framebuffer().data(),
                     Size{pc.display().width(), pc.display().height()},
                     static_cast<int>(pc.display().mode()));
}

std::optional<int> WebFrontEnd::wakeUpInMs(const Pc& pc) {
  std::optional<std::int64_t> dueUs = pc.clock().nextEventDueUs();
  if (const std::optional<std::int64_t> releaseUs = buttons_.nextReleaseUs()) {
    dueUs = dueUs ? std::min(*dueUs, *releaseUs) : *releaseUs;
  }
  if (!dueUs) return std::nullopt;
  const std::int64_t untilUs = *dueUs - realNowUs(pc);
  return static_cast<int>(std::clamp<std::int64_t>((untilUs + 999) / 1000, 0, 1 << 30));
}

void WebFrontEnd::waitForInput(Pc& pc) {
  drainPage(pc);
  presentIfChanged(pc);
  publishFramebuffer(pc.display().framebuffer().data(),
                     Size{pc.display().width(), pc.display().height()},
                     static_cast<int>(pc.display().mode()));
  // With the clock event off and no release waiting, only the player can wake the game.
  const std::optional<int> timeoutMs = wakeUpInMs(pc);
  if (!timeoutMs || *timeoutMs > 0) suspendUntilPageEvent(timeoutMs);
  drainPage(pc);
  const std::int64_t nowUs = realNowUs(pc);
  readsPaidUntilUs_ = nowUs;
  pc.advanceTo(std::max(pc.nowUs(), nowUs));
  presentIfChanged(pc);
}

void WebFrontEnd::drainPage(Pc& pc) {
  while (const std::optional<PageEvent> event = takePageEvent()) handle(pc, *event);
  buttons_.update(realNowUs(pc));
  pc.mouse().hostSetButtons(buttons_.status());
}

void WebFrontEnd::handle(Pc& pc, const PageEvent& event) {
  switch (event.kind) {
    case PageEvent::Kind::Key:
      handleKey(pc, event);
      break;
    case PageEvent::Kind::PointerMove:
      movePointer(pc, Point{event.x, event.y});
      break;
    case PageEvent::Kind::ButtonDown:
    case PageEvent::Kind::ButtonUp:
      handleButton(pc, event);
      break;
    case PageEvent::Kind::Stage:
      stage_ = Size{std::max(event.x, 1), std::max(event.y, 1)};
      break;
    case PageEvent::Kind::ReleaseAll:
      buttons_.clear();
      pc.mouse().hostSetButtons(0);
      break;
    case PageEvent::Kind::Wake:
      break;
  }
}

void WebFrontEnd::handleKey(Pc& pc, const PageEvent& event) {
  using namespace page_modifier;
  const DomKey key{event.key,
                   event.code,
                   (event.modifiers & Shift) != 0,
                   (event.modifiers & Ctrl) != 0,
                   (event.modifiers & Alt) != 0,
                   (event.modifiers & Meta) != 0,
                   (event.modifiers & AltGraph) != 0};
  const KeyDecision decision = decideDomKeyDown(key);
  switch (decision.action) {
    case KeyAction::Stroke:
      pc.pressKey(decision.stroke);
      break;
    case KeyAction::ToggleFullScreen:
      toggleFullScreen();
      break;
    case KeyAction::Screenshot: {
      const std::vector<std::uint8_t> png = encodePng(pc.display());
      char name[32];
      std::snprintf(name, sizeof name, "karnolith-%04d.png", ++screenshots_);
      offerDownload(name, "image/png",
                    std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
      break;
    }
    case KeyAction::Nothing:
      break;
  }
}

void WebFrontEnd::handleButton(Pc& pc, const PageEvent& event) {
  // The text screens have no pointer; there a finger's tap stands for a key, so a phone
  // without a keyboard can leave the exit screen.
  if (event.touch && !pc.display().info().graphics) {
    if (event.kind == PageEvent::Kind::ButtonDown) pc.pressKey(KeyStroke{13, scan::Enter});
    return;
  }
  movePointer(pc, Point{event.x, event.y});
  if (event.kind == PageEvent::Kind::ButtonDown) {
    buttons_.press(event.buttons, realNowUs(pc));
  } else {
    buttons_.release(event.buttons, realNowUs(pc));
  }
  pc.mouse().hostSetButtons(buttons_.status());
}

PictureGeometry WebFrontEnd::geometry(VideoMode mode) const {
  // The page sends positions in the stage's device pixels: window and drawable are one.
  return PictureGeometry{stage_, stage_, Size{modeInfo(mode).width, modeInfo(mode).height}};
}

// The game may have placed the pointer since: the drawn pointer is the driver's, and a host
// motion that stays on the driver's pixel leaves it where the game put it.
void WebFrontEnd::movePointer(Pc& pc, Point stagePosition) {
  const VideoMode mode = pc.display().mode();
  const Point pixel = geometry(mode).modePixelAt(stagePosition);
  const Point driver{pc.mouse().positionX(), pc.mouse().positionY()};
  if (const std::optional<Point> moved = driverMoveFor(pixel, driver, mode)) {
    pc.mouse().hostMoveTo(moved->x, moved->y);
  }
}

void WebFrontEnd::presentIfChanged(Pc& pc) {
  DisplayAdapter& display = pc.display();
  std::optional<Point> pointer;
  if (pc.mouse().pointerVisible() && display.info().graphics) {
    pointer =
        modePixelOfDriver(Point{pc.mouse().positionX(), pc.mouse().positionY()}, display.mode());
  }
  const Size mode{display.width(), display.height()};
  const CanvasLayout layout = canvasLayoutFor(stage_, mode);
  if (presentedChange_ == display.changeCount() && presentedPointer_ == pointer &&
      presentedLayout_ == layout) {
    return;
  }
  const std::optional<RowBand> band = picture_.update(display, pointer);
  if (band || presentedLayout_ != layout) {
    presentOnPage(picture_.rgba(), mode, band.value_or(RowBand{}), layout.canvas, layout.picture);
  }
  presentedChange_ = display.changeCount();
  presentedPointer_ = pointer;
  presentedLayout_ = layout;
}

void WebFrontEnd::programEnding(Pc& pc, int status) {
  presentIfChanged(pc);
  publishFramebuffer(pc.display().framebuffer().data(),
                     Size{pc.display().width(), pc.display().height()},
                     static_cast<int>(pc.display().mode()));
  tellProgramEnding(status);
}

}  // namespace

std::unique_ptr<platform::FrontEnd> makeWebFrontEnd() {
  return std::make_unique<WebFrontEnd>();
}

}  // namespace platform::web

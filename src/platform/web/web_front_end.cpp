// The page's front end: the virtual PC shown on a canvas and fed by the page's input queue.
#include "platform/web/web_front_end.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/game_records.h"
#include "platform/host_pump.h"
#include "platform/pc.h"
#include "platform/picture_file.h"
#include "platform/picture_geometry.h"
#include "platform/web/browser_file_store.h"
#include "platform/web/canvas_layout.h"
#include "platform/web/dom_key_mapping.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_contract.h"
#include "platform/web/page_picture.h"
#include "platform/web/records_panel.h"
#include "platform/web/standard_gamepad.h"

namespace platform::web {
namespace {

// The page's host side of the pump: the page's input queue in, the canvas out.
class WebFrontEnd final : public HostPump {
 public:
  explicit WebFrontEnd(const PageContract& launcherSections) {
    handContract(frontEndContract().merge(launcherSections).json());
  }

  void attached(Pc& pc) override;
  void beep(const Beep& beep) override { beepOnPage(beep.frequencyHz, beep.durationMs); }
  void tellPlayer(Pc& /*pc*/, std::string_view message) override { tellPlayerOnPage(message); }
  void notify(Pc& /*pc*/, Notice notice) override { notifyPage(pageNameOf(notice)); }
  void programEnding(Pc& pc, const ProgramEnd& end) override;
  void gameEnded(Pc& pc, const GameResult& result) override;

 private:
  std::int64_t hostNowUs() override;
  void takeHostEvents(Pc& pc) override;
  void sleepFor(const Pc& pc, std::int64_t us) override;
  void waitForHostEvent(const Pc& pc, std::optional<int> timeoutMs) override;
  bool presentPicture(Pc& pc, std::optional<Point> pointerTip) override;
  // Worked out from the stage and the mode at each call, so no flag has to be kept. It is true
  // before the first picture, when presentedLayout_ is empty, and afterwards only when the layout
  // really differs.
  bool pictureStale(const Pc& pc) const override { return presentedLayout_ != layoutOf(pc); }

  void handle(Pc& pc, const PageEvent& event);
  void handleKey(Pc& pc, const PageEvent& event);
  void handleButton(Pc& pc, const PageEvent& event);
  void handlePad(Pc& pc, const PageEvent& event);
  PictureGeometry geometry(VideoMode mode) const;
  CanvasLayout layoutOf(const Pc& pc) const {
    return canvasLayoutFor(stage_, Size{pc.display().width(), pc.display().height()});
  }

  Size stage_{640, 480};  // device pixels; the page sends its size before the first read
  int screenshots_ = 0;

  PagePicture picture_;
  std::optional<CanvasLayout> presentedLayout_;
  StandardGamepads pads_;
};

// The records' panel shows what the page's storage holds from the start.
void WebFrontEnd::attached(Pc& pc) {
  pc.setFileStore(std::make_unique<BrowserFileStore>());
  const StoredFile stored = readStoredFile(kRecordsStoreName);
  // Three cases: bytes are shown as they parse; neither bytes nor a problem means nothing is
  // stored yet and counts as an empty text; a problem without bytes is shown as the reason.
  showRecordsOnPage(stored.bytes || stored.problem.empty()
                        ? recordsPanelJson(stored.bytes.value_or(""))
                        : refusedRecordsPanelJson(stored.problem),
                    "");
}

// The game goes into the records the page keeps; a stored text that cannot be read is left as
// it is, and the player is told why the game is not recorded.
void WebFrontEnd::gameEnded(Pc& pc, const GameResult& result) {
  const auto notRecorded = [&pc](const std::string& why) {
    const std::string message = "this game is not recorded: " + why;
    pc.reportError(message);
    tellPlayerOnPage(message);
  };
  const StoredFile stored = readStoredFile(kRecordsStoreName);
  // The same three cases as in attached. A failed read must not pass for an empty text: the write
  // below would then replace the player's records with this one game.
  const RecordedText recorded = stored.bytes || stored.problem.empty()
                                    ? recordGameInText(stored.bytes.value_or(""), result)
                                    : RecordedText{std::nullopt, "", stored.problem};
  // Reached both when the storage could not be read and when recordGameInText refused the text.
  // Returning before the write is what leaves the stored records alone.
  if (!recorded.text) {
    notRecorded("cannot read the records: " + recorded.error + "; they are left as they are");
    return;
  }
  // The panel changes only once the storage has kept the text, and is made from the very text
  // written. In the other outcomes it goes on showing the earlier records.
  switch (writeStoredFile(kRecordsStoreName, *recorded.text)) {
    case StoreOutcome::Kept:
      showRecordsOnPage(recordsPanelJson(*recorded.text), recorded.note);
      return;
    case StoreOutcome::StorageFull:
      notRecorded("the browser's storage for this page is full");
      return;
    case StoreOutcome::NoStorage:
      notRecorded("the browser keeps no files for this page");
      return;
  }
}

std::int64_t WebFrontEnd::hostNowUs() {
  return static_cast<std::int64_t>(std::llround(pageNowMs() * 1000.0));
}

// window.karnolith reads the framebuffer while the program is suspended: it is told where the
// framebuffer is (the heap may have grown since) before every suspension.
void publishFramebufferOf(const Pc& pc) {
  const DisplayAdapter& display = pc.display();
  publishFramebuffer(display.framebuffer().data(), Size{display.width(), display.height()},
                     static_cast<int>(display.mode()));
}

void WebFrontEnd::sleepFor(const Pc& pc, std::int64_t us) {
  publishFramebufferOf(pc);
  // Rounded up to whole milliseconds: 1 us gives 1, 1000 gives 1, 1001 gives 2. Rounding down
  // would turn 999 us into a sleep of 0.
  suspendFor(static_cast<int>((us + 999) / 1000));
}

void WebFrontEnd::waitForHostEvent(const Pc& pc, std::optional<int> timeoutMs) {
  publishFramebufferOf(pc);
  suspendUntilPageEvent(timeoutMs);
}

// Events are handled strictly in the order they came, so a change of the stage already counts for
// the pointer positions queued behind it.
void WebFrontEnd::takeHostEvents(Pc& pc) {
  while (const std::optional<PageEvent> event = takePageEvent()) handle(pc, *event);
}

void WebFrontEnd::handle(Pc& pc, const PageEvent& event) {
  switch (event.kind) {
    case PageEvent::Kind::Key:
      handleKey(pc, event);
      break;
    case PageEvent::Kind::PointerMove:
      // The geometry is built anew for each event, as the stage and the video mode can both change
      // between two of them.
      pointerTo(pc, geometry(pc.display().mode()), Point{event.x, event.y});
      break;
    case PageEvent::Kind::ButtonDown:
    case PageEvent::Kind::ButtonUp:
      handleButton(pc, event);
      break;
    case PageEvent::Kind::Stage:
      // Kept at 1 x 1 or more, since both the layout and the pointer's geometry are computed from
      // it.
      stage_ = Size{std::max(event.x, 1), std::max(event.y, 1)};
      break;
    case PageEvent::Kind::ReleaseAll:
      releaseAllButtons(pc);
      // The remembered pad buttons go too. If a bit stayed set, the next press of that button
      // would look like no change and be lost.
      pads_.allGone();
      break;
    case PageEvent::Kind::PadButton:
    case PageEvent::Kind::PadAxis:
    case PageEvent::Kind::PadGone:
      handlePad(pc, event);
      break;
    case PageEvent::Kind::Wake:
      // Carries nothing to act on.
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
      // Made from the PC's display, not from the canvas, so the size of the stage has no influence
      // on the file.
      const std::vector<std::uint8_t> png = encodePng(pc.display());
      char name[32];
      // Counted up before use, so the first file is karnolith-0001.png. The count belongs to this
      // front end and starts again with a new one.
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
    // Only the finger's touching down gives Enter; its lifting is swallowed by the return, so one
    // tap is one key.
    if (event.kind == PageEvent::Kind::ButtonDown) pc.pressKey(KeyStroke{13, scan::Enter});
    return;
  }
  // The pointer moves before the button acts, so the press lands where the event happened: a tap
  // may come with no move ahead of it.
  pointerTo(pc, geometry(pc.display().mode()), Point{event.x, event.y});
  if (event.kind == PageEvent::Kind::ButtonDown) {
    pressButtons(pc, event.buttons);
  } else {
    releaseButtons(pc, event.buttons);
  }
}

void WebFrontEnd::handlePad(Pc& pc, const PageEvent& event) {
  // Pad events reuse the position's fields: x is the controller's number, y the index of the
  // button or axis in the standard mapping.
  const int pad = event.x;
  if (event.kind == PageEvent::Kind::PadGone) {
    // The held bits are dropped along with the pump's own record of the pad, so a controller that
    // later gets the same number starts with nothing held.
    pads_.gone(pad);
    padGone(pc, pad);
  } else if (event.kind == PageEvent::Kind::PadAxis) {
    // An axis beyond the standard four is dropped. The value is held within -1 to 1, so 1.02
    // counts as 1.
    if (const std::optional<PadAxis> axis = standardAxis(event.y))
      padAxis(pc, pad, *axis, std::clamp(event.value, -1.0, 1.0));
  } else if (const std::optional<StandardButtonChange> change =
                 pads_.button(pad, event.y, event.pressed, event.value)) {
    padButton(pc, pad, change->button, change->down);
  }
}

PictureGeometry WebFrontEnd::geometry(VideoMode mode) const {
  // The page sends positions in the stage's device pixels: window and drawable are one.
  return PictureGeometry{stage_, stage_, Size{modeInfo(mode).width, modeInfo(mode).height}};
}

bool WebFrontEnd::presentPicture(Pc& pc, std::optional<Point> pointerTip) {
  DisplayAdapter& display = pc.display();
  const CanvasLayout layout = layoutOf(pc);
  // Called at every presentation, even if only the layout changed, because update takes the
  // display's damage and keeps picture_ in step with it.
  const std::optional<RowBand> band = picture_.update(display, pointerTip);
  // With a new layout and an unchanged screen the band has 0 rows, but the picture still has to go
  // to its new place on the canvas.
  if (band || presentedLayout_ != layout) {
    presentOnPage(picture_.rgba(), Size{display.width(), display.height()},
                  band.value_or(RowBand{}), layout.canvas, layout.picture, pointerTip);
  }
  // What pictureStale compares with; without this the picture would count as stale for ever.
  presentedLayout_ = layout;
  return true;
}

void WebFrontEnd::programEnding(Pc& pc, const ProgramEnd& end) {
  // The order matters: the last screen is shown and the framebuffer's place published before the
  // page hears of the end, so both are current when it does.
  showPicture(pc);
  publishFramebufferOf(pc);
  tellProgramEnding(end.status, pageNameOf(end.cause));
}

}  // namespace

std::unique_ptr<platform::FrontEnd> makeWebFrontEnd(const PageContract& launcherSections) {
  return std::make_unique<WebFrontEnd>(launcherSections);
}

}  // namespace platform::web

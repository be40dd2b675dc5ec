// The page as the place a recording is watched: the viewer's keys from the page's queue, the
// pictures on its canvas, its beep, and the status where the page shows it.
#include "platform/web/page_replay_host.h"

#include <emscripten.h>

#include <cmath>
#include <string>

#include "platform/display_adapter.h"
#include "platform/web/canvas_layout.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_picture.h"
#include "platform/web/page_replay_keys.h"

namespace platform::web {
namespace {

// clang-format off
EM_JS(void, karnolith_replay_status, (const char* text), {
  const status = UTF8ToString(text);
  if (Module.page.replayStatus) {
    // A page with its own display of the status keeps its title untouched: the return below skips
    // everything that deals with the title.
    Module.page.replayStatus(status);
    return;
  }
  if (Module.titleBeforeReplay === undefined) Module.titleBeforeReplay = document.title;
  document.title = status || Module.titleBeforeReplay;
});
// clang-format on

class PageReplayHost final : public ReplayHost {
 public:
  explicit PageReplayHost(std::function<bool()> leaveNow) : leaveNow_(std::move(leaveNow)) {}
  PageReplayHost(const PageReplayHost&) = delete;
  PageReplayHost& operator=(const PageReplayHost&) = delete;
  ~PageReplayHost() override { karnolith_replay_status(""); }

  std::int64_t hostNowUs() override {
    // The scaling comes before the rounding, so a fraction of a millisecond survives: 16.6 ms
    // gives 16600 us, where rounding first would give 17000.
    return static_cast<std::int64_t>(std::llround(pageNowMs() * 1000.0));
  }
  std::vector<ReplayControl> takeControls() override;
  void waitForViewer(std::optional<int> timeoutMs) override { suspendUntilPageEvent(timeoutMs); }
  bool pictureStale() const override { return stale_; }
  void present(DisplayAdapter& display, std::optional<Point> pointerTip) override;
  void showStatus(std::string_view text) override {
    // A string_view need not end in a zero byte, which UTF8ToString looks for, so the text is
    // copied into a string that has one. The copy lives until the call returns, and by then the
    // script has made its own string.
    karnolith_replay_status(std::string(text).c_str());
  }
  void beep(const Beep& beep) override { beepOnPage(beep.frequencyHz, beep.durationMs); }

 private:
  // May be empty; takeControls tests it before calling it.
  std::function<bool()> leaveNow_;
  Size stage_{640, 480};
  // True from the start, so the first picture is asked for. A Stage event sets it again, and
  // present clears it.
  bool stale_ = true;
  PagePicture picture_;
  std::optional<CanvasLayout> presentedLayout_;
};

// Empties the page's queue in one go and keeps the order of the keys, so three quick strokes give
// three controls.
std::vector<ReplayControl> PageReplayHost::takeControls() {
  std::vector<ReplayControl> controls;
  while (const std::optional<PageEvent> event = takePageEvent()) {
    if (event->kind == PageEvent::Kind::Stage) {
      // A stage of 0 x 0 becomes 1 x 1, so the layout is not computed for an empty area.
      stage_ = Size{std::max(event->x, 1), std::max(event->y, 1)};
      stale_ = true;
      continue;
    }
    if (event->kind != PageEvent::Kind::Key) continue;  // the pointer belongs to the recording
    using namespace page_modifier;
    const DomKey key{event->key,
                     event->code,
                     (event->modifiers & Shift) != 0,
                     (event->modifiers & Ctrl) != 0,
                     (event->modifiers & Alt) != 0,
                     (event->modifiers & Meta) != 0,
                     (event->modifiers & AltGraph) != 0};
    // The full-screen key is settled first and does not reach the replay. Any other decision made
    // for the game's keys, such as a screenshot, is ignored here, and the key is looked up among
    // the replay's own.
    if (decideDomKeyDown(key).action == KeyAction::ToggleFullScreen) {
      toggleFullScreen();
    } else if (const std::optional<ReplayControl> control = replayControlForDomKey(key)) {
      controls.push_back(*control);
    }
  }
  // Asked after the queue is empty, so this Leave stands behind whatever the viewer typed before
  // it.
  if (leaveNow_ && leaveNow_()) controls.push_back(ReplayControl::Leave);
  return controls;
}

void PageReplayHost::present(DisplayAdapter& display, std::optional<Point> pointerTip) {
  const Size mode{display.width(), display.height()};
  const CanvasLayout layout = canvasLayoutFor(stage_, mode);
  const std::optional<RowBand> band = picture_.update(display, pointerTip);
  // A new layout alone is reason enough to present: if the stage grows while the screen stands
  // still, update gives no band, and the picture goes out with a band of 0 rows.
  if (band || presentedLayout_ != layout)
    presentOnPage(picture_.rgba(), mode, band.value_or(RowBand{}), layout.canvas, layout.picture,
                  pointerTip);
  presentedLayout_ = layout;
  stale_ = false;
  // window.karnolith reads the picture while the program waits.
  publishFramebuffer(display.framebuffer().data(), mode, static_cast<int>(display.mode()));
}

}  // namespace

std::unique_ptr<ReplayHost> makePageReplayHost(std::function<bool()> leaveNow) {
  return std::make_unique<PageReplayHost>(std::move(leaveNow));
}

}  // namespace platform::web

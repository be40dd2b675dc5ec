// The page's replays (the browser's build only): the session's input kept as a recording, a
// recording made into an animated GIF, and a recording dropped on the page watched in the
// game's place.
#include "launcher/page_replays.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "launcher/recording.h"
#include "launcher/replays.h"
#include "platform/interrupt_signals.h"
#include "platform/pc.h"
#include "platform/text_files.h"
#include "platform/web/browser_file_store.h"
#include "platform/web/page_replay_host.h"

namespace launcher {
namespace {

constexpr int kLargestGifScale = 16;

// The recording the page asked to watch, until the program takes it up.
std::optional<RecordedGame>& askedToWatch() {
  static std::optional<RecordedGame> game;
  return game;
}
bool& programRuns() {
  static bool runs = false;
  return runs;
}

// clang-format off
// Module.replays (and window.karnolith.replays beside the page's own): the entry points of
// this file wrapped for the page's script, texts and bytes in and out.
EM_JS(void, karnolith_install_replays, (), {
  const bytesOf = (recording) =>
    typeof recording === "string" ? new TextEncoder().encode(recording) : new Uint8Array(recording);
  const call = (name, recording, extra) => {
    const bytes = bytesOf(recording);
    const at = Module["_malloc"](bytes.length + 1);
    HEAPU8.set(bytes, at);
    const answer = Module[name](at, bytes.length, extra | 0);
    Module["_free"](at);
    return answer;
  };
  const takeText = (at) => {
    const text = UTF8ToString(at);
    Module["_free"](at);
    return text;
  };
  Module["replays"] = {
    recording: () => takeText(Module["_karnolith_recording"]()),
    gif: (recording, scale) => {
      const at = call("_karnolith_render_gif", recording, scale || 1);
      const failed = HEAPU32[at >> 2];
      const length = HEAPU32[(at >> 2) + 1];
      const bytes = HEAPU8.slice(at + 8, at + 8 + length);
      Module["_free"](at);
      if (failed) throw new Error(new TextDecoder().decode(bytes));
      return bytes;
    },
    watch: (recording) => {
      const [verdict, reason] = takeText(call("_karnolith_watch_recording", recording)).split("\t");
      if (verdict === "accepted") {
        // The program looks at its queue when the page wakes it.
        if (Module["page"].wake) Module["page"].wake();
        else document.dispatchEvent(new Event("visibilitychange"));
      }
      return { accepted: verdict === "accepted", reason };
    },
  };
  if (typeof window !== "undefined" && window.karnolith) window.karnolith.replays = Module["replays"];
});
// clang-format on

char* copyOut(std::string_view text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (!out) return nullptr;
  std::memcpy(out, text.data(), text.size());
  out[text.size()] = '\0';
  return out;
}

// [status: 4 bytes][length: 4 bytes][bytes], the numbers little-endian as the heap holds them.
std::uint8_t* resultOut(std::uint32_t status, std::string_view bytes) {
  auto* out = static_cast<std::uint8_t*>(std::malloc(bytes.size() + 8));
  if (!out) return nullptr;
  const auto length = static_cast<std::uint32_t>(bytes.size());
  std::memcpy(out, &status, 4);
  std::memcpy(out + 4, &length, 4);
  std::memcpy(out + 8, bytes.data(), bytes.size());
  return out;
}

std::string_view textOf(const char* bytes, int length) {
  return std::string_view(bytes, static_cast<std::size_t>(length > 0 ? length : 0));
}

// The files a recording starts with; one that keeps none starts from the page's own.
std::vector<StartFile> startFilesFor(const RecordedGame& game) {
  if (game.startFiles) return *game.startFiles;
  return startFilesIn(platform::web::BrowserFileStore());
}

class WatchableFrontEnd final : public platform::FrontEnd {
 public:
  explicit WatchableFrontEnd(std::unique_ptr<platform::FrontEnd> page) : page_(std::move(page)) {}

  void attached(platform::Pc& pc) override { page_->attached(pc); }
  void letTimePass(platform::Pc& pc, platform::TimeToPay time) override {
    endIfAsked(pc);
    page_->letTimePass(pc, time);
    endIfAsked(pc);
  }
  void waitForInput(platform::Pc& pc) override {
    endIfAsked(pc);
    page_->waitForInput(pc);
    endIfAsked(pc);
  }
  void beep(const platform::Beep& beep) override { page_->beep(beep); }
  void tellPlayer(platform::Pc& pc, std::string_view message) override {
    page_->tellPlayer(pc, message);
  }
  void notify(platform::Pc& pc, platform::Notice notice) override { page_->notify(pc, notice); }
  void gameEnded(platform::Pc& pc, const platform::GameResult& result) override {
    page_->gameEnded(pc, result);
  }
  void programEnding(platform::Pc& pc, const platform::ProgramEnd& end) override {
    if (!endedToWatch_) page_->programEnding(pc, end);
  }

 private:
  void endIfAsked(platform::Pc& pc) {
    if (!askedToWatch()) return;
    endedToWatch_ = true;
    pc.endProgram(platform::exit_status::Ended);
  }

  std::unique_ptr<platform::FrontEnd> page_;
  bool endedToWatch_ = false;
};

void watchAskedRecording() {
  const RecordedGame game = std::move(*askedToWatch());
  askedToWatch().reset();
  std::string error;
  const std::unique_ptr<ScratchFolder> scratch =
      ScratchFolder::make(std::nullopt, std::nullopt, error);
  if (!scratch) {
    std::fprintf(stderr, "karnolith: %s\n", error.c_str());
    return;
  }
  const std::unique_ptr<platform::ReplayHost> host =
      platform::web::makePageReplayHost([] { return askedToWatch().has_value(); });
  watchReplay(game, *scratch, startFilesFor(game), *host, std::nullopt);
}

}  // namespace

std::unique_ptr<platform::FrontEnd> watchableInThePage(std::unique_ptr<platform::FrontEnd> page) {
  return std::make_unique<WatchableFrontEnd>(std::move(page));
}

int playInThePage(LaunchOptions options, int (*launch)(LaunchOptions)) {
  karnolith_install_replays();
  const bool session = !options.headless && !options.replayPath;
  if (session && !options.recordPath) options.recordPath = std::string(kPageRecordingName);
  programRuns() = true;
  int status = launch(options);
  while (session && askedToWatch() && !platform::interruptSignalled()) {
    while (askedToWatch()) watchAskedRecording();
    status = launch(options);
  }
  programRuns() = false;
  return status;
}

}  // namespace launcher

// --- the page's entry points -------------------------------------------------------------

// The session's input so far, as the script --record writes (its first line says how to replay
// it): a text the page frees. Empty when no session recorded anything.
extern "C" EMSCRIPTEN_KEEPALIVE char* karnolith_recording() {
  const platform::FileReadResult read = platform::FileStore(".").read(launcher::kPageRecordingName);
  return launcher::copyOut(read.status == platform::FileStatus::Ok ? read.bytes : std::string());
}

// `length` bytes of a recording made into an animated GIF, each pixel `scale` x `scale`, as the
// native --replay FILE --gif OUT makes it: [0][length][GIF bytes], or [1][length][why not] (the
// numbers 32-bit, little-endian). The page frees it.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint8_t* karnolith_render_gif(const char* text, int length,
                                                                   int scale) {
  const launcher::RecordingRead read = launcher::parseRecording(launcher::textOf(text, length));
  if (!read.recording) return launcher::resultOut(1, "the recording, " + read.error);
  std::string error;
  const std::unique_ptr<launcher::ScratchFolder> scratch =
      launcher::ScratchFolder::make(std::nullopt, std::nullopt, error);
  if (!scratch) return launcher::resultOut(1, error);
  if (const std::optional<std::string> why =
          scratch->fill(launcher::startFilesFor(*read.recording)))
    return launcher::resultOut(1, *why);
  std::string gif;
  const launcher::GifRendering rendering = launcher::renderReplayGif(
      *read.recording, scratch->path(), std::clamp(scale, 1, launcher::kLargestGifScale),
      [&gif](std::string_view bytes) {
        gif.append(bytes);
        return true;
      });
  if (rendering.status != platform::exit_status::Ended)
    return launcher::resultOut(
        1, rendering.error.empty() ? "the replayed game could not run" : rendering.error);
  return launcher::resultOut(0, gif);
}

// A recording to watch in the page, in the game's place: "accepted" (the page then wakes the
// program, which ends the session at once and plays it) or "refused", a tab, and the line and
// reason. The page frees the text.
extern "C" EMSCRIPTEN_KEEPALIVE char* karnolith_watch_recording(const char* text, int length) {
  if (!launcher::programRuns())
    return launcher::copyOut("refused\tthe game has ended: start the page again to watch");
  launcher::RecordingRead read = launcher::parseRecording(launcher::textOf(text, length));
  if (!read.recording) return launcher::copyOut("refused\t" + read.error);
  launcher::askedToWatch() = std::move(read.recording);
  return launcher::copyOut("accepted\t");
}

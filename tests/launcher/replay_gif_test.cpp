// The GIF of a recording read back by giflib's decoder: each frame is the headless dump of the
// same script at the same virtual time with the pointer drawn over it, in VGA, EGA and CGA; the
// delays add up to the run's virtual time, a still stretch cut to 2 s; --scale enlarges it.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "flow/program.h"
#include "flow/start_up.h"
#include "launcher/recording.h"
#include "launcher/replays.h"
#include "platform/headless/headless_front_end.h"
#include "platform/host_pump.h"
#include "platform/pc.h"
#include "platform/pixel_index.h"
#include "platform/pointer_arrow.h"
#include "support/gif_frames.h"
#include "support/golden_picture.h"
#include "support/test_folder.h"
#include "support/test_machine.h"

namespace launcher {
namespace {

namespace fs = std::filesystem;
using platform::Point;
using testing_support::GifFrames;
using testing_support::RgbPicture;

constexpr std::uint64_t kSeed = 7;

// Where the pointer is at each dump of a run (the dumps leave it out).
class PointerWitness final : public platform::headless::TimeObserver {
 public:
  explicit PointerWitness(std::vector<std::int64_t> times) : times_(std::move(times)) {}
  std::optional<std::int64_t> nextObservationUs() const override {
    if (next_ == times_.size()) return std::nullopt;
    return times_[next_];
  }
  void observe(platform::Pc& pc) override {
    pointers.push_back(platform::pointerOnPicture(pc));
    ++next_;
  }
  std::vector<std::optional<Point>> pointers;

 private:
  std::vector<std::int64_t> times_;
  std::size_t next_ = 0;
};

struct Dump {
  std::int64_t atUs;
  RgbPicture picture;  // with the pointer drawn over it, as the window shows it
};

// Plays `script` headless in-process; its `dump NAME` lines write NAME.png in `folder`.
std::vector<Dump> headlessDumps(const std::string& script, const std::string& tail,
                                const fs::path& folder) {
  std::string withPaths;
  std::vector<std::int64_t> times;
  std::vector<fs::path> files;
  for (std::size_t at = 0; at < script.size();) {
    const std::size_t end = script.find('\n', at);
    std::string line = script.substr(at, end - at);
    at = end + 1;
    if (line.starts_with("dump ")) {
      files.push_back(folder / line.substr(5));
      line = "dump " + files.back().string();
    }
    withPaths += line + "\n";
  }
  const platform::headless::Script parsed =
      platform::headless::parseScript(withPaths).script.value();
  for (const platform::headless::ScriptEvent& event : parsed.events) {
    if (std::holds_alternative<platform::headless::ScreenDump>(event.action))
      times.push_back(event.timeUs);
  }
  platform::PcConfig config;
  config.dataDirectory = folder;
  platform::Pc pc(config);
  flow::Program program(pc);
  program.commandTail = tail;
  program.seedOverride = kSeed;
  platform::headless::HeadlessFrontEnd player(parsed);
  PointerWitness witness(times);
  player.setObserver(&witness);
  pc.attach(&player);
  testing_support::runUntilEnd([&program] { flow::startUp(program); });

  std::vector<Dump> dumps;
  for (std::size_t i = 0; i < files.size(); ++i) {
    RgbPicture picture = testing_support::readPng(files[i]).value();
    if (const std::optional<Point> tip = witness.pointers.at(i)) {
      const platform::VideoMode mode =
          picture.width == 320 ? platform::VideoMode::Cga04h : pc.display().mode();
      platform::drawArrow(picture.pixels.data(), platform::Size{picture.width, picture.height},
                          *tip, platform::arrowFor(mode));
    }
    dumps.push_back(Dump{times[i], std::move(picture)});
  }
  return dumps;
}

struct Rendered {
  GifFrames gif;
  GifRendering rendering;
};

Rendered renderGif(const std::string& script, const std::string& tail, int scale) {
  const RecordingRead read =
      parseRecording("# karnolith --headless --script s --seed " + std::to_string(kSeed) +
                     " --clock 12:00:00" + (tail.empty() ? "" : " -- " + tail) + "\n" + script);
  EXPECT_TRUE(read.recording) << read.error;
  if (!read.recording) return {};
  const fs::path scratch = testing_support::freshTestFolder("karnolith-gif-scratch-");
  std::string bytes;
  Rendered rendered;
  rendered.rendering =
      renderReplayGif(*read.recording, scratch, scale, [&bytes](std::string_view piece) {
        bytes.append(piece);
        return true;
      });
  std::string error;
  std::optional<GifFrames> frames = testing_support::readGifFrames(bytes, error);
  EXPECT_TRUE(frames) << error;
  if (frames) rendered.gif = std::move(*frames);
  return rendered;
}

RgbPicture frameAt(const GifFrames& gif, std::int64_t us) {
  return RgbPicture{gif.size.width, gif.size.height, gif.frameAtCs(us / 10000).picture};
}

std::string lines(const std::vector<std::string>& text) {
  std::string joined;
  for (const std::string& line : text) joined += line + "\n";
  return joined;
}

// A game with the mouse: the pointer on Play, the game, Help, a mark, the clock running.
std::string mouseGame(const std::string& play) {
  return lines({"wait 0.5", "move " + play, "wait 0.3", "dump opening.png", "click left",
                "wait 0.6", "dump game.png", "key h", "wait 0.4", "move 300 120", "wait 0.4",
                "dump moved.png", "click right 330 150", "wait 1.2", "dump marked.png", "key h",
                "wait 0.8", "dump helped.png", "key F12"});
}

TEST(ReplayGif, EveryFrameIsTheHeadlessDumpWithThePointerAtTheSameTime) {
  struct Case {
    std::string tail;
    std::string script;
    platform::Size size;
  };
  const std::vector<Case> cases{
      {"v", mouseGame("111 236"), {640, 480}},
      {"e", mouseGame("111 172"), {640, 350}},
      {"c", mouseGame("110 98"), {320, 200}},
      {"v n",
       lines({"wait 0.5", "dump opening.png", "key p", "wait 0.6", "dump game.png", "key Right",
              "key Right", "key Down", "wait 0.4", "dump moved.png", "key Enter", "wait 1.2",
              "dump uncovered.png", "key F12"}),
       {640, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tail '" + c.tail + "'");
    const std::vector<Dump> dumps =
        headlessDumps(c.script, c.tail, testing_support::freshTestFolder("karnolith-gif-dumps-"));
    const Rendered rendered = renderGif(c.script, c.tail, 1);
    ASSERT_EQ(rendered.rendering.status, 0) << rendered.rendering.error;
    EXPECT_EQ(rendered.gif.size, c.size);
    EXPECT_TRUE(rendered.gif.loops);
    for (const Dump& dump : dumps) {
      const std::optional<std::string> difference =
          testing_support::pictureDifference(dump.picture, frameAt(rendered.gif, dump.atUs));
      EXPECT_FALSE(difference) << "at " << dump.atUs << " us: " << *difference;
    }
    // Only what changed is stored: after the first frame, none is the whole picture but the
    // game's first screen and the exit's text screen.
    const auto whole = std::count_if(
        rendered.gif.frames.begin(), rendered.gif.frames.end(), [&c](const auto& frame) {
          return frame.area == platform::Rect{0, 0, c.size.width, c.size.height};
        });
    EXPECT_LE(whole, 3);
    for (const testing_support::GifFrame& frame : rendered.gif.frames)
      EXPECT_EQ(frame.disposal, DISPOSE_DO_NOT);
  }
}

TEST(ReplayGif, TheDelaysAddUpToTheVirtualTimeAStillStretchCutTo2Seconds) {
  // The opening screen stays 5 s as it was, the pointer moves, and 1 s later F12 ends the run:
  // the first frame's 5 s become 2 s.
  const std::string script = lines({"wait 5", "move 320 300", "wait 1", "key F12"});
  const Rendered rendered = renderGif(script, "v", 1);
  ASSERT_EQ(rendered.rendering.status, 0) << rendered.rendering.error;
  ASSERT_GE(rendered.gif.frames.size(), 2u);
  EXPECT_EQ(rendered.gif.frames.front().delayCs, 200);
  const std::int64_t lengthCs = (rendered.rendering.lengthUs + 19999) / 20000 * 2;
  EXPECT_EQ(rendered.gif.delaySumCs(), lengthCs - 300);
  EXPECT_EQ(rendered.rendering.delaySumCs, rendered.gif.delaySumCs());
  for (const testing_support::GifFrame& frame : rendered.gif.frames) {
    EXPECT_EQ(frame.delayCs % 2, 0);  // browsers show 1 cs as a tenth of a second
    EXPECT_GT(frame.delayCs, 0);
  }
}

TEST(ReplayGif, ScaleNMakesEveryPixelAnNByNBlock) {
  const std::string script = mouseGame("110 98");
  const Rendered one = renderGif(script, "c", 1);
  const Rendered three = renderGif(script, "c", 3);
  ASSERT_EQ(three.gif.size, (platform::Size{960, 600}));
  ASSERT_EQ(three.gif.frames.size(), one.gif.frames.size());
  for (std::size_t i = 0; i < one.gif.frames.size(); ++i) {
    EXPECT_EQ(three.gif.frames[i].delayCs, one.gif.frames[i].delayCs);
    const std::vector<std::uint32_t>& small = one.gif.frames[i].picture;
    const std::vector<std::uint32_t>& large = three.gif.frames[i].picture;
    bool same = true;
    for (int y = 0; y < 600 && same; ++y) {
      for (int x = 0; x < 960 && same; ++x)
        same = large[platform::pixelIndex(x, y, 960)] ==
               small[platform::pixelIndex(x / 3, y / 3, 320)];
    }
    EXPECT_TRUE(same) << "frame " << i;
  }
}

}  // namespace
}  // namespace launcher

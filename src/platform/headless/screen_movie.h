// The screen as a movie: what the window would show, pointer included, looked at on a grid of
// PC time and handed on as frames of the rectangle that changed, each with how long it stays.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/headless/headless_front_end.h"
#include "platform/picture_geometry.h"
#include "platform/video_mode.h"

namespace platform {
class DisplayAdapter;
}

namespace platform::headless {

// The screen is looked at every 20 ms of PC time, so every delay is a whole number of 2
// hundredths of a second: browsers show shorter GIF delays (0 and 1) as a tenth of a second.
inline constexpr std::int64_t kMovieFrameUs = 20000;
// A picture that stays longer than this (a still stretch) stays only this long.
inline constexpr std::int64_t kLongestStillUs = 2000000;

// The colours of a frame, 0x00RRGGBB, as many as a GIF colour table holds (a power of two):
// the mode's attributes first, then the pointer's black and white where no attribute shows
// them exactly.
struct MovieColors {
  std::vector<std::uint32_t> rgb;
  std::uint8_t black = 0;  // the index of the pointer's outline and of the area around a screen
  std::uint8_t white = 0;  // the index of the pointer's inside
  friend bool operator==(const MovieColors&, const MovieColors&) = default;
};
MovieColors movieColorsOf(const DisplayAdapter& display);

// One frame: the rectangle `area` of the picture (the whole picture is `pixels`, `stride`
// indices a row, of which only `area` is new), its colours, and how long it stays.
struct MovieFrame {
  Rect area;
  const std::uint8_t* pixels;
  int stride;
  const MovieColors& colors;
  std::int64_t delayUs;
};

// Where the frames go (the GIF file).
class MovieSink {
 public:
  virtual ~MovieSink() = default;
  // The picture's size (the first graphics mode's) and the first frame's colours, once.
  virtual void begin(Size picture, const MovieColors& colors) = 0;
  virtual void frame(const MovieFrame& frame) = 0;
  virtual void end() = 0;
};

// Looks at the PC every kMovieFrameUs from PC time 0 on (as the headless player's observer) and
// hands each changed picture to the sink when the next change shows how long it stayed. The
// movie starts at the first graphics screen; its picture has that mode's size, and a screen of
// another size (the text screens) is shown centred in it, cut where it is larger. Only the
// pictures before and after the change are kept, so the memory does not grow with the game.
class ScreenMovie final : public TimeObserver {
 public:
  explicit ScreenMovie(MovieSink& sink) : sink_(sink) {}

  std::optional<std::int64_t> nextObservationUs() const override { return nextUs_; }
  void observe(Pc& pc) override;
  // The run ends now, before the program leaves the screen: the last look, and the last frame
  // stays until now (rounded up to the grid). The delays add up to the movie's length.
  void finish(Pc& pc);

  bool started() const { return started_; }
  // The PC time of the first frame.
  std::int64_t startUs() const { return startUs_; }

 private:
  void start(const Pc& pc, std::int64_t atUs);
  // Looks at the screen for the frame from `atUs` on.
  void look(Pc& pc, std::int64_t atUs);
  // Draws `area` of the picture (canvas pixels) from the screen, then the pointer.
  void compose(const DisplayAdapter& display, const Rect& area);
  void drawPointer(VideoMode mode, std::optional<Point> tip);
  std::optional<Rect> changedWithin(const std::vector<Rect>& areas) const;
  // Where the picture may have changed: the screen's damage and the pointer's old and new boxes.
  std::vector<Rect> areasToLookAt(const std::vector<Rect>& damage,
                                  std::optional<Point> pointer) const;
  void emitPending(std::int64_t untilUs);

  MovieSink& sink_;
  std::int64_t nextUs_ = 0;
  bool started_ = false;
  bool finished_ = false;
  Size canvas_{0, 0};
  Point offset_{0, 0};  // where the screen's top left corner lies in the picture
  VideoMode mode_ = VideoMode::Text03h;
  MovieColors colors_;
  std::optional<Point> pointer_;       // the pointer's tip on the picture
  std::vector<std::uint8_t> current_;  // the picture now
  std::vector<std::uint8_t> shown_;    // the picture of the frame waiting for its delay
  Rect pendingArea_{0, 0, 0, 0};
  MovieColors pendingColors_;
  std::int64_t pendingSinceUs_ = 0;
  std::int64_t startUs_ = 0;
};

}  // namespace platform::headless

// The movie of the screen as an animated GIF, written by giflib as the frames come.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/screen_movie.h"

struct GifFileType;

namespace platform::headless {

// Each frame is stored as its rectangle alone, drawn over the frames before it (nothing is
// disposed), with the frame's colours (a table of its own only where they differ from the
// first frame's) and its delay; every pixel of the screen is a block of `scale` x `scale`. The
// GIF plays in a loop. The bytes go to `write` as giflib makes them (a false answer is a write
// error: nothing more is written).
class GifMovie final : public MovieSink {
 public:
  using Writer = std::function<bool(std::string_view bytes)>;
  GifMovie(int scale, Writer write);
  GifMovie(const GifMovie&) = delete;
  GifMovie& operator=(const GifMovie&) = delete;
  ~GifMovie() override;

  void begin(Size picture, const MovieColors& colors) override;
  void frame(const MovieFrame& frame) override;
  void end() override;

  // Why the GIF is not whole (a write that failed, giflib's own error), once it is not.
  const std::optional<std::string>& error() const { return error_; }
  // The frames written and the sum of their delays, in hundredths of a second.
  int frames() const { return frames_; }
  std::int64_t delaySumCs() const { return delaySumCs_; }

 private:
  bool check(int result, std::string_view what);
  static int output(GifFileType* gif, const unsigned char* bytes, int length);

  int scale_;
  Writer write_;
  GifFileType* gif_ = nullptr;
  MovieColors global_;
  std::vector<unsigned char> row_;
  std::optional<std::string> error_;
  int frames_ = 0;
  std::int64_t delaySumCs_ = 0;
};

}  // namespace platform::headless

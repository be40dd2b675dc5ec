// The movie of the screen as an animated GIF, written by giflib as the frames come.
#include "platform/headless/gif_movie.h"

#include <gif_lib.h>

#include <array>
#include <memory>

#include "platform/pixel_index.h"

namespace platform::headless {
namespace {

// Encodes a movie of palette pictures as a GIF through giflib, passing the bytes to the caller's
// writer as they are made. begin opens the encoder and writes the screen, the global palette and
// the loop; frame then adds one rectangle at a time, and end closes the stream. The first failure
// stays in error_: from then on frame writes nothing, though end still closes the handle.
constexpr std::int64_t kMicrosecondsPerCs = 10000;

// giflib copies a map handed to it, so ours can be freed as soon as the call returns.
struct ColorMapDeleter {
  void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColorMap = std::unique_ptr<ColorMapObject, ColorMapDeleter>;

ColorMap colorMapOf(const MovieColors& colors) {
  std::vector<GifColorType> entries;
  entries.reserve(colors.rgb.size());
  for (const std::uint32_t rgb : colors.rgb) {
    entries.push_back(GifColorType{static_cast<GifByteType>(rgb >> 16),
                                   static_cast<GifByteType>(rgb >> 8),
                                   static_cast<GifByteType>(rgb)});
  }
  // giflib makes a map only for a number of colours that is a power of two, and returns null
  // otherwise.
  return ColorMap(GifMakeMapObject(static_cast<int>(entries.size()), entries.data()));
}

}  // namespace

GifMovie::GifMovie(int scale, Writer write) : scale_(scale), write_(std::move(write)) {}

// Closes a movie that was never ended. Closing can still write, so whatever the writer uses must
// outlive this object.
GifMovie::~GifMovie() {
  if (gif_) EGifCloseFile(gif_, nullptr);
}

// giflib's write callback: it finds the movie through UserData, and a return shorter than `length`
// tells giflib that the write failed.
int GifMovie::output(GifFileType* gif, const unsigned char* bytes, int length) {
  auto* movie = static_cast<GifMovie*>(gif->UserData);
  if (length <= 0) return 0;
  const std::string_view piece(reinterpret_cast<const char*>(bytes),
                               static_cast<std::size_t>(length));
  return movie->write_(piece) ? length : 0;
}

// Keeps the first error only, and returns false once there is one, even for a call that succeeded.
bool GifMovie::check(int result, std::string_view what) {
  if (result == GIF_OK || error_) return !error_;
  const char* reason = GifErrorString(gif_ ? gif_->Error : 0);
  error_ = std::string(what) + ": " + (reason ? reason : "giflib failed");
  return false;
}

void GifMovie::begin(Size picture, const MovieColors& colors) {
  int failure = 0;
  // giflib keeps `this` as its UserData, so the movie must stay at its address while the GIF is
  // open.
  gif_ = EGifOpen(this, &GifMovie::output, &failure);
  if (!gif_) {
    const char* reason = GifErrorString(failure);
    error_ = std::string("cannot start the GIF: ") + (reason ? reason : "giflib failed");
    return;
  }
  global_ = colors;
  // Chooses GIF89a, which the extensions need; it must precede the screen, whose call writes the
  // signature.
  EGifSetGifVersion(gif_, true);
  const ColorMap map = colorMapOf(colors);
  if (!check(
          EGifPutScreenDesc(gif_, picture.width * scale_, picture.height * scale_, 8, 0, map.get()),
          "the GIF's screen"))
    return;
  // The Netscape extension: play in a loop, for ever.
  static constexpr std::array<GifByteType, 11> kApplication{'N', 'E', 'T', 'S', 'C', 'A',
                                                            'P', 'E', '2', '.', '0'};
  static constexpr std::array<GifByteType, 3> kLoopForEver{1, 0, 0};
  check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE), "the GIF's loop") &&
      check(EGifPutExtensionBlock(gif_, kApplication.size(), kApplication.data()),
            "the GIF's loop") &&
      check(EGifPutExtensionBlock(gif_, kLoopForEver.size(), kLoopForEver.data()),
            "the GIF's loop") &&
      check(EGifPutExtensionTrailer(gif_), "the GIF's loop");
}

void GifMovie::frame(const MovieFrame& frame) {
  if (!gif_ || error_) return;
  // Whole hundredths only: 25000 µs becomes 2, and the rest is dropped here.
  const std::int64_t delayCs = frame.delayUs / kMicrosecondsPerCs;
  GraphicsControlBlock control{};
  // The earlier picture stays on the screen, so a frame needs to carry only the rectangle that
  // changed.
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = static_cast<int>(delayCs);
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  std::array<GifByteType, 4> extension{};
  EGifGCBToExtension(&control, extension.data());
  if (!check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, extension.size(), extension.data()),
             "a GIF frame's delay"))
    return;
  // No local map means that the frame uses the global palette.
  const ColorMap local = frame.colors == global_ ? ColorMap() : colorMapOf(frame.colors);
  const Rect& area = frame.area;
  if (!check(EGifPutImageDesc(gif_, area.x * scale_, area.y * scale_, area.width * scale_,
                              area.height * scale_, false, local.get()),
             "a GIF frame"))
    return;
  row_.resize(pixelCount(area.width, scale_));
  for (int y = area.y; y < area.y + area.height; ++y) {
    // The area is in the whole picture's coordinates, and so are the pixels.
    const std::uint8_t* source = frame.pixels + pixelIndex(area.x, y, frame.stride);
    for (int x = 0; x < area.width; ++x) {
      // At scale 3 the pixels 5 7 become 5 5 5 7 7 7, and that line is written three times.
      std::fill_n(row_.begin() + static_cast<std::ptrdiff_t>(x) * scale_, scale_, source[x]);
    }
    for (int copy = 0; copy < scale_; ++copy) {
      if (!check(EGifPutLine(gif_, row_.data(), static_cast<int>(row_.size())), "a GIF frame"))
        return;
    }
  }
  // Counted only once every line is written; the sum holds the delays as the file has them,
  // already rounded down.
  ++frames_;
  delaySumCs_ += delayCs;
}

void GifMovie::end() {
  if (!gif_) return;
  int failure = 0;
  const int closed = EGifCloseFile(gif_, &failure);
  // Cleared even if closing failed, so the destructor does not close it again and later frames are
  // ignored.
  gif_ = nullptr;
  if (closed != GIF_OK && !error_) {
    const char* reason = GifErrorString(failure);
    error_ = std::string("the GIF's end: ") + (reason ? reason : "giflib failed");
  }
}

}  // namespace platform::headless

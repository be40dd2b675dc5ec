// An animated GIF read back by giflib's decoder: each frame as the whole picture it shows.
#include "support/gif_frames.h"

#include <gif_lib.h>

#include <cstring>

#include "platform/pixel_index.h"

namespace testing_support {
namespace {

// Decodes a GIF held in memory and rebuilds what each frame shows. giflib pulls the bytes through
// readBytes, which moves a Reader along the string, and readGifFrames then paints every frame onto
// one running picture and stores a copy of it. The timing methods work on the stored delays alone,
// so they need nothing from giflib afterwards.
struct Reader {
  std::string_view bytes;
  std::size_t at = 0;
};

// Near the end fewer bytes than asked for are returned, which giflib takes as a failed read. The
// position never passes the size, so the subtraction cannot wrap.
int readBytes(GifFileType* gif, GifByteType* out, int length) {
  auto* reader = static_cast<Reader*>(gif->UserData);
  const std::size_t count =
      std::min(static_cast<std::size_t>(length), reader->bytes.size() - reader->at);
  std::memcpy(out, reader->bytes.data() + reader->at, count);
  reader->at += count;
  return static_cast<int>(count);
}

std::uint32_t rgbOf(const GifColorType& color) {
  return (std::uint32_t{color.Red} << 16) | (std::uint32_t{color.Green} << 8) | color.Blue;
}

bool loopsForEver(const SavedImage& image) {
  // The last block is not examined, since the name must be followed by another block that holds
  // the loop data.
  for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = image.ExtensionBlocks[i];
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
        std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
      return true;
  }
  return false;
}

}  // namespace

std::int64_t GifFrames::delaySumCs() const {
  std::int64_t sum = 0;
  for (const GifFrame& frame : frames) sum += frame.delayCs;
  return sum;
}

// With delays 10 and 20, times 0 to 9 give the first frame and 10 onwards the second, even past
// 30. A frame with delay 0 is passed over unless it is the last. There must be at least one frame,
// and the reference lives only as long as the frames do.
const GifFrame& GifFrames::frameAtCs(std::int64_t cs) const {
  std::int64_t start = 0;
  for (const GifFrame& frame : frames) {
    if (cs < start + frame.delayCs) return frame;
    start += frame.delayCs;
  }
  return frames.back();
}

std::optional<GifFrames> readGifFrames(std::string_view bytes, std::string& error) {
  Reader reader{bytes};
  int failure = 0;
  GifFileType* gif = DGifOpen(&reader, readBytes, &failure);
  if (!gif) {
    error = GifErrorString(failure);
    return std::nullopt;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    // The error is read before closing, which frees gif.
    error = GifErrorString(gif->Error);
    DGifCloseFile(gif, &failure);
    return std::nullopt;
  }
  GifFrames frames;
  frames.size = platform::Size{gif->SWidth, gif->SHeight};
  // Declared outside the loop and not cleared between frames, so pixels outside a frame's
  // rectangle stay as earlier frames left them. It starts out black.
  std::vector<std::uint32_t> picture(platform::pixelCount(gif->SWidth, gif->SHeight));
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    frames.loops = frames.loops || loopsForEver(image);
    // A frame without a control block ends up with delay 0 and disposal 0.
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& desc = image.ImageDesc;
    // A frame's own colour table takes precedence over the one shared by the file.
    const ColorMapObject* colors = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    for (int y = 0; y < desc.Height; ++y) {
      for (int x = 0; x < desc.Width; ++x) {
        const GifByteType index = image.RasterBits[platform::pixelIndex(x, y, desc.Width)];
        picture[platform::pixelIndex(desc.Left + x, desc.Top + y, gif->SWidth)] =
            rgbOf(colors->Colors[index]);
      }
    }
    frames.frames.push_back(GifFrame{platform::Rect{desc.Left, desc.Top, desc.Width, desc.Height},
                                     control.DelayTime, control.DisposalMode,
                                     desc.ColorMap != nullptr, picture});
  }
  DGifCloseFile(gif, &failure);
  return frames;
}

}  // namespace testing_support

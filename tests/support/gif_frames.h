// An animated GIF read back by giflib's decoder: each frame as the whole picture it shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/picture_geometry.h"

namespace testing_support {

struct GifFrame {
  platform::Rect area;                 // the rectangle the frame stores
  int delayCs = 0;                     // hundredths of a second
  int disposal = 0;                    // the graphics control block's disposal mode
  bool ownColors = false;              // a colour table of its own
  std::vector<std::uint32_t> picture;  // the whole picture once drawn, 0x00RRGGBB row by row
};

struct GifFrames {
  platform::Size size{0, 0};
  bool loops = false;  // the Netscape extension asks to play in a loop
  std::vector<GifFrame> frames;

  std::int64_t delaySumCs() const;
  // The frame shown `cs` hundredths of a second after the first one came (the last one after
  // the end).
  const GifFrame& frameAtCs(std::int64_t cs) const;
};

// The frames, or why the bytes are no GIF giflib reads.
std::optional<GifFrames> readGifFrames(std::string_view bytes, std::string& error);

}  // namespace testing_support

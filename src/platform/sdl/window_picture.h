// The picture in the window: the screen's colours, the pointer over them, scaled and boxed.
#pragma once

#include <SDL_video.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display_adapter.h"
#include "platform/picture_geometry.h"
#include "platform/sdl/sharp_scaler.h"

namespace platform::sdl {

// Draws through the window surface (no GPU): palette conversion and scaling are done here,
// for the parts of the screen that changed and nothing else.
class WindowPicture {
 public:
  explicit WindowPicture(SDL_Window* window) : window_(window) {}
  WindowPicture(const WindowPicture&) = delete;
  WindowPicture& operator=(const WindowPicture&) = delete;

  // Shows the screen's damage (all of it when `whole`, or when the window's size or the mode
  // changed) and the pointer's old and new places, its tip at `pointerTip` (a mode pixel)
  // when given. Only those parts of the window are converted, scaled and updated. Returns
  // false when the window has no surface to draw on; the next present is then whole.
  bool present(DisplayAdapter& display, std::optional<Point> pointerTip, bool whole);

  // Whether a present would show anything new.
  bool outdated(const DisplayAdapter& display, std::optional<Point> pointerTip) const {
    return !shown_ || display.damaged() || pointerTip != pointerShown_;
  }

  // The window, the pixels drawn on and the mode, for mapping the pointer.
  PictureGeometry geometry(VideoMode mode) const;

 private:
  // Draws the screen pixels of `sourceArea` onto the surface; returns the window part it drew.
  SDL_Rect drawArea(SDL_Surface* surface, const Rect& picture, const Rect& sourceArea,
                    const SourceRow& sourceRow);

  SDL_Window* window_;
  std::optional<SharpScaler> scaler_;
  std::vector<std::uint32_t> sourceRow_;  // one row of the screen in colours
  std::vector<std::uint32_t> strip_;      // a few rows, when the window's pixels are another format
  std::vector<SDL_Rect> updated_;         // the parts of the window a present drew
  Size drawn_{0, 0};                      // the surface last drawn on
  bool shown_ = false;                    // something was presented on it
  VideoMode shownMode_ = VideoMode::Text03h;
  std::optional<Point> pointerShown_;
};

}  // namespace platform::sdl

// The picture in the window: the screen's colours, the pointer over them, scaled and boxed.
#pragma once

#include <SDL_video.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display_adapter.h"
#include "platform/picture_geometry.h"

namespace platform::sdl {

// Draws through the window surface (no GPU): palette conversion and scaling are done here.
class WindowPicture {
 public:
  explicit WindowPicture(SDL_Window* window) : window_(window) {}
  WindowPicture(const WindowPicture&) = delete;
  WindowPicture& operator=(const WindowPicture&) = delete;
  ~WindowPicture();

  // Shows the screen, with the pointer's tip at `pointerTip` (a mode pixel) when given.
  // Returns false when the window has no surface to draw on.
  bool present(const DisplayAdapter& display, std::optional<Point> pointerTip);

  // The window, the pixels drawn on and the mode, for mapping the pointer.
  PictureGeometry geometry(VideoMode mode) const;

 private:
  SDL_Window* window_;
  std::vector<std::uint32_t> colors_;  // the screen at the mode's size, 0x00RRGGBB
  SDL_Surface* staging_ = nullptr;     // used when the window's pixels are of another format
  Size drawn_{0, 0};                   // the surface last drawn on
};

}  // namespace platform::sdl

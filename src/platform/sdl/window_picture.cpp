// The picture in the window: the screen's colours, the pointer over them, scaled and boxed.
#include "platform/sdl/window_picture.h"

#include <SDL.h>

#include "platform/pointer_arrow.h"
#include "platform/sdl/sharp_scaler.h"

namespace platform::sdl {
namespace {

// The black bars around the picture.
void fillBorders(SDL_Surface* surface, const Rect& picture) {
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const SDL_Rect bars[] = {
      {0, 0, surface->w, picture.y},
      {0, picture.y + picture.height, surface->w, surface->h - picture.y - picture.height},
      {0, picture.y, picture.x, picture.height},
      {picture.x + picture.width, picture.y, surface->w - picture.x - picture.width,
       picture.height},
  };
  for (const SDL_Rect& bar : bars) {
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
  }
}

}  // namespace

WindowPicture::~WindowPicture() {
  if (staging_) SDL_FreeSurface(staging_);
}

PictureGeometry WindowPicture::geometry(VideoMode mode) const {
  PictureGeometry geometry{};
  SDL_GetWindowSize(window_, &geometry.window.width, &geometry.window.height);
  if (drawn_.width > 0) {
    geometry.drawable = drawn_;  // what the picture was laid out in
  } else {
    SDL_GetWindowSizeInPixels(window_, &geometry.drawable.width, &geometry.drawable.height);
  }
  geometry.mode = Size{modeInfo(mode).width, modeInfo(mode).height};
  return geometry;
}

bool WindowPicture::present(const DisplayAdapter& display, std::optional<Point> pointerTip) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->w <= 0 || surface->h <= 0) return false;

  const Size mode{display.width(), display.height()};
  colors_.resize(static_cast<std::size_t>(mode.width) * static_cast<std::size_t>(mode.height));
  display.toRgb(colors_.data());
  if (pointerTip) drawArrow(colors_.data(), mode, *pointerTip, arrowFor(display.mode()));

  drawn_ = Size{surface->w, surface->h};
  const Rect picture = pictureRect(drawn_);
  const Picture source{colors_.data(), mode.width, mode.height, mode.width};
  const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888;
  if (direct) {
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    scaleSharp(source, Target{pixels + std::int64_t{picture.y} * pitch + picture.x, picture.width,
                              picture.height, pitch});
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    if (!staging_ || staging_->w != picture.width || staging_->h != picture.height) {
      if (staging_) SDL_FreeSurface(staging_);
      staging_ = SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32,
                                                SDL_PIXELFORMAT_RGB888);
      if (!staging_) return false;
    }
    scaleSharp(source, Target{static_cast<std::uint32_t*>(staging_->pixels), picture.width,
                              picture.height, staging_->pitch / 4});
    SDL_Rect where{picture.x, picture.y, picture.width, picture.height};
    SDL_BlitSurface(staging_, nullptr, surface, &where);
  }
  fillBorders(surface, picture);
  return SDL_UpdateWindowSurface(window_) == 0;
}

}  // namespace platform::sdl

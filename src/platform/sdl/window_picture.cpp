// The picture in the window: the screen's colours, the pointer over them, scaled and boxed.
#include "platform/sdl/window_picture.h"

#include <SDL.h>

#include <algorithm>

#include "platform/pointer_arrow.h"

namespace platform::sdl {
namespace {

// Rows of the window drawn at a time when its pixels must be converted to their format.
constexpr int kStripRows = 32;

// The black bars around the picture.
void fillBorders(SDL_Surface* surface, const Rect& picture) {
  // The top and bottom bars span the full width and the side bars only the picture's height, so no
  // pixel is filled twice. An 800 x 600 picture at x = 100 in a 1000 x 600 surface leaves two bars
  // of 100 x 600; the other two have height 0 and are skipped.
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

// The mode pixels the arrow covers with its tip at `tip`.
Rect arrowBox(Point tip, VideoMode mode) {
  // The tip is the box's top left corner, and the first row's length stands for the width of the
  // whole arrow. The box is not clipped here, so near the right or bottom edge it reaches past the
  // screen.
  const ArrowRows& arrow = arrowFor(mode);
  return Rect{tip.x, tip.y, static_cast<int>(arrow[0].size()), static_cast<int>(arrow.size())};
}

// Boxes that only touch do not overlap: one ending at x = 8 and one starting there fail 8 < 8.
bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The pointer leaves its old place and appears at its new one: both boxes, or one around
// both where they overlap.
void addPointerMove(std::vector<Rect>& areas, std::optional<Point> from, std::optional<Point> to,
                    VideoMode mode) {
  std::optional<Rect> boxes[2];
  if (from) boxes[0] = arrowBox(*from, mode);
  if (to) boxes[1] = arrowBox(*to, mode);
  if (boxes[0] && boxes[1] && overlap(*boxes[0], *boxes[1])) {
    boxes[0] = unite(*boxes[0], *boxes[1]);
    boxes[1].reset();
  }
  for (const std::optional<Rect>& box : boxes) {
    if (box) areas.push_back(*box);
  }
}

}  // namespace

PictureGeometry WindowPicture::geometry(VideoMode mode) const {
  PictureGeometry geometry{};
  SDL_GetWindowSize(window_, &geometry.window.width, &geometry.window.height);
  // After a resize the old picture stays the reference until the next present, so the pointer is
  // mapped onto what was last drawn. Before the first present drawn_ is 0 x 0 and SDL is asked
  // instead.
  if (drawn_.width > 0) {
    geometry.drawable = drawn_;  // what the picture was laid out in
  } else {
    SDL_GetWindowSizeInPixels(window_, &geometry.drawable.width, &geometry.drawable.height);
  }
  geometry.mode = Size{modeInfo(mode).width, modeInfo(mode).height};
  return geometry;
}

SDL_Rect WindowPicture::drawArea(SDL_Surface* surface, const Rect& picture, const Rect& sourceArea,
                                 const SourceRow& sourceRow) {
  // The area is relative to the picture's corner; picture.x and picture.y are added only where the
  // surface is addressed.
  const Rect area = scaler_->targetAreaOf(sourceArea);
  if (area.width <= 0 || area.height <= 0) return SDL_Rect{0, 0, 0, 0};
  // This format has the scaler's own 32-bit layout, so it writes straight into the surface. SDL's
  // pitch is in bytes, hence the division by 4.
  if (surface->format->format == SDL_PIXELFORMAT_RGB888) {
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    const int pitch = surface->pitch / 4;
    scaler_->draw(sourceRow, area,
                  Target{pixels + std::int64_t{picture.y + area.y} * pitch + picture.x + area.x,
                         area.width, area.height, pitch});
  } else {
    // An area 70 rows high goes through the strip as 32, 32 and 6 rows.
    strip_.resize(static_cast<std::size_t>(area.width) * kStripRows);
    for (int top = area.y; top < area.y + area.height; top += kStripRows) {
      const int rows = std::min(kStripRows, area.y + area.height - top);
      scaler_->draw(sourceRow, Rect{area.x, top, area.width, rows},
                    Target{strip_.data(), area.width, rows, area.width});
      auto* out = static_cast<std::uint8_t*>(surface->pixels) +
                  std::int64_t{picture.y + top} * surface->pitch +
                  std::int64_t{picture.x + area.x} * surface->format->BytesPerPixel;
      SDL_ConvertPixels(area.width, rows, SDL_PIXELFORMAT_RGB888, strip_.data(), area.width * 4,
                        surface->format->format, out, surface->pitch);
    }
  }
  return SDL_Rect{picture.x + area.x, picture.y + area.y, area.width, area.height};
}

bool WindowPicture::present(DisplayAdapter& display, std::optional<Point> pointerTip, bool whole) {
  // The damage is taken before the surface is known to be usable. An early return loses these
  // areas, so it clears shown_ to make the next present whole.
  std::vector<Rect> areas = display.takeDamage();
  // Asked for at each present, because a resize invalidates the surface SDL gave before.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    shown_ = false;
    return false;
  }
  const Size mode{display.width(), display.height()};
  const Rect picture = pictureRect(Size{surface->w, surface->h});
  whole =
      whole || !shown_ || drawn_ != Size{surface->w, surface->h} || shownMode_ != display.mode();
  if (!scaler_ || scaler_->source() != mode ||
      scaler_->target() != Size{picture.width, picture.height}) {
    scaler_.emplace(mode, Size{picture.width, picture.height});
  }
  // The full screen replaces the damage list and already covers both pointer places.
  if (whole) {
    areas.assign(1, Rect{0, 0, mode.width, mode.height});
  } else if (pointerTip != pointerShown_) {
    addPointerMove(areas, pointerShown_, pointerTip, display.mode());
  }

  // The screen's rows in colours, the pointer drawn over them.
  struct Rows {
    const std::uint8_t* frame;
    int width;
    ColorTable colors;
    const ArrowRows* arrow;
    std::optional<Point> tip;
    std::uint32_t* out;
  };
  sourceRow_.resize(static_cast<std::size_t>(mode.width));
  const Rows rows{display.framebuffer().data(), mode.width, display.colorTable(),
                  &arrowFor(display.mode()),    pointerTip, sourceRow_.data()};
  // Each call overwrites the one row buffer, so a returned row is valid only until the next call.
  // The arrow is drawn into any row it crosses, which keeps it visible when damage beneath it is
  // redrawn. For y = 10, x = 100 and a tip at (104, 8), the tip is passed as (4, -2) relative to
  // the slice.
  const SourceRow sourceRow = [&rows](int y, int x, int count) {
    convertToRgb(rows.frame + std::int64_t{y} * rows.width + x, rows.out,
                 static_cast<std::size_t>(count), rows.colors);
    const int arrowRows = static_cast<int>(rows.arrow->size());
    if (rows.tip && y >= rows.tip->y && y < rows.tip->y + arrowRows) {
      drawArrow(rows.out, Size{count, 1}, Point{rows.tip->x - x, rows.tip->y - y}, *rows.arrow);
    }
    return static_cast<const std::uint32_t*>(rows.out);
  };

  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    shown_ = false;
    return false;
  }
  updated_.clear();
  for (const Rect& area : areas) {
    const SDL_Rect drawnRect = drawArea(surface, picture, area, sourceRow);
    if (drawnRect.w > 0 && drawnRect.h > 0) updated_.push_back(drawnRect);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

  // Recorded only once the drawing is done: the next present compares against these values and
  // uses pointerShown_ to erase the old arrow.
  drawn_ = Size{surface->w, surface->h};
  shownMode_ = display.mode();
  pointerShown_ = pointerTip;
  shown_ = true;
  // The bars lie outside every area in updated_, so a whole present updates the entire window.
  // Partial ones leave the bars as they are.
  if (whole) {
    fillBorders(surface, picture);
    return SDL_UpdateWindowSurface(window_) == 0;
  }
  if (updated_.empty()) return true;
  return SDL_UpdateWindowSurfaceRects(window_, updated_.data(),
                                      static_cast<int>(updated_.size())) == 0;
}

}  // namespace platform::sdl

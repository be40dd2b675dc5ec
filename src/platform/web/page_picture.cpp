// The picture the page shows: the screen through the palette as RGBA, the pointer drawn over
// it, and the band of rows that changed since the last picture.
#include "platform/web/page_picture.h"

#include <algorithm>

#include "platform/pixel_index.h"
#include "platform/pointer_arrow.h"

namespace platform::web {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr int kArrowRows = static_cast<int>(std::tuple_size_v<ArrowRows>);

// RGBA bytes in memory, as one little-endian number: R in the low byte.
std::array<std::uint32_t, 16> rgbaColorsOf(const DisplayAdapter& display) {
  const std::array<Rgb, 16> palette = display.paletteRgb();
  std::array<std::uint32_t, 16> colors{};
  for (std::size_t i = 0; i < colors.size(); ++i) {
    colors[i] = kOpaque | (std::uint32_t{palette[i].blue} << 16) |
                (std::uint32_t{palette[i].green} << 8) | palette[i].red;
  }
  return colors;
}

RowBand unite(std::optional<RowBand> a, RowBand b) {
  if (!a || a->count == 0) return b;
  if (b.count == 0) return *a;
  const int first = std::min(a->first, b.first);
  const int end = std::max(a->first + a->count, b.first + b.count);
  return RowBand{first, end - first};
}

RowBand arrowRows(std::optional<Point> tip, int height) {
  if (!tip) return {};
  const int first = std::clamp(tip->y, 0, height);
  const int end = std::clamp(tip->y + kArrowRows, 0, height);
  return RowBand{first, end - first};
}

}  // namespace

void PagePicture::convertRows(const DisplayAdapter& display, RowBand band) {
  const std::uint8_t* screen = display.framebuffer().data();
  const std::size_t begin = pixelIndex(0, band.first, size_.width);
  const std::size_t end = pixelIndex(0, band.first + band.count, size_.width);
  // Four pixels a step (every mode's width is a multiple of four): the first picture of a
  // page runs before the browser has optimised the code.
  std::uint32_t* out = pixels_.data();
  for (std::size_t i = begin; i < end; i += 4) {
    out[i] = colors_[screen[i] & 15];
    out[i + 1] = colors_[screen[i + 1] & 15];
    out[i + 2] = colors_[screen[i + 2] & 15];
    out[i + 3] = colors_[screen[i + 3] & 15];
  }
}

std::optional<RowBand> PagePicture::update(DisplayAdapter& display,
                                           std::optional<Point> pointerTip) {
  const Size size{display.width(), display.height()};
  const std::array<std::uint32_t, 16> colors = rgbaColorsOf(display);
  const std::size_t count = pixelCount(size.width, size.height);
  const std::vector<Rect> damage = display.takeDamage();

  std::optional<RowBand> changed;
  if (!valid_ || size != size_ || display.mode() != mode_ || colors != colors_) {
    size_ = size;
    mode_ = display.mode();
    colors_ = colors;
    pixels_.resize(count);
    changed = RowBand{0, size.height};
  } else {
    // The rows the screen wrote, and those the pointer covered or covers now.
    for (const Rect& area : damage) changed = unite(changed, RowBand{area.y, area.height});
    if (pointerTip != pointerTip_) {
      changed = unite(unite(changed, arrowRows(pointerTip_, size.height)),
                      arrowRows(pointerTip, size.height));
    }
  }
  valid_ = true;
  pointerTip_ = pointerTip;
  if (!changed || changed->count == 0) return std::nullopt;

  convertRows(display, *changed);
  // The pointer is drawn over again where its rows were converted anew.
  const RowBand pointerBand = arrowRows(pointerTip, size.height);
  const bool pointerTouched = pointerBand.first < changed->first + changed->count &&
                              changed->first < pointerBand.first + pointerBand.count;
  if (pointerTip && pointerTouched) {
    drawArrow(pixels_.data(), size, *pointerTip, arrowFor(display.mode()));
    // The arrow's black and white read the same in either byte order; only their opacity is
    // missing.
    const int left = std::clamp(pointerTip->x, 0, size.width);
    const int right = std::clamp(pointerTip->x + 16, 0, size.width);
    for (int y = pointerBand.first; y < pointerBand.first + pointerBand.count; ++y) {
      for (int x = left; x < right; ++x) pixels_[pixelIndex(x, y, size.width)] |= kOpaque;
    }
  }
  return changed;
}

}  // namespace platform::web

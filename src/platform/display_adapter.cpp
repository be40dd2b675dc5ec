// The virtual display adapter: modes, palette registers, drawing primitives and character output.
#include "platform/display_adapter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/console_font.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace platform {

namespace {

__extension__ typedef __int128 Wide;

// The CGA's two palettes for attributes 1..3, as CGA colour numbers at low intensity;
// the bright palettes add 8.
constexpr std::array<std::array<int, 3>, 2> kCgaPalettes{{{2, 4, 6}, {3, 5, 7}}};

// Character cells are drawn without clipping: every mode's text grid lies on its screen.
constexpr bool textGridsFit() {
  for (const ModeInfo& info : kModes) {
    if (info.cellWidth != 8 || info.textColumns * info.cellWidth > info.width ||
        info.textRows * info.cellHeight > info.height) {
      return false;
    }
  }
  return true;
}
static_assert(textGridsFit());

// For each glyph row byte, the eight pixels it sets as 0xFF bytes in memory order (bit 7
// leftmost, at the lowest address).
constexpr std::array<std::uint64_t, 256> makeGlyphRowMasks() {
  std::array<std::uint64_t, 256> masks{};
  for (std::size_t bits = 0; bits < 256; ++bits) {
    std::uint64_t mask = 0;
    for (int x = 0; x < 8; ++x) {
      const int bit = 7 - x;
      const int shift = std::endian::native == std::endian::little ? 8 * x : 8 * (7 - x);
      if ((bits >> bit) & 1) mask |= std::uint64_t{0xFF} << shift;
    }
    masks[bits] = mask;
  }
  return masks;
}
constexpr std::array<std::uint64_t, 256> kGlyphRowMasks = makeGlyphRowMasks();

bool isSixteenColorGraphics(const ModeInfo& info) {
  return info.graphics && info.colors == 16;
}
bool isCga(const ModeInfo& info) {
  return info.mode == VideoMode::Cga04h;
}

}  // namespace

bool AcceptedModes::accepts(VideoMode mode) const {
  switch (mode) {
    case VideoMode::Vga12h:
      return vga;
    case VideoMode::Ega10h:
      return ega;
    case VideoMode::Cga04h:
      return cga;
    case VideoMode::Text03h:
      return true;
  }
  return false;
}

DisplayAdapter::DisplayAdapter(AcceptedModes accepted) : accepted_(accepted) {
  pixels_.assign(static_cast<std::size_t>(width() * height()), 0);
}

bool DisplayAdapter::setMode(VideoMode mode) {
  if (!accepts(mode)) return false;
  mode_ = mode;
  pixels_.assign(static_cast<std::size_t>(width() * height()), 0);
  attributeColors_ = kStandardAttributeColors;
  border_ = 0;
  cgaBackground_ = 0;
  cgaPalette_ = 1;
  cgaBright_ = true;
  textRow_ = 1;
  textColumn_ = 1;
  textColor_ = info().defaultTextColor;
  textBackground_ = 0;
  touch();
  return true;
}

// --- pixels and shapes ---------------------------------------------------------------

void DisplayAdapter::setPixel(int x, int y, int attribute) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  pixels_[static_cast<std::size_t>(y * width() + x)] = static_cast<std::uint8_t>(mask(attribute));
  touch();
}

int DisplayAdapter::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  return pixels_[static_cast<std::size_t>(y * width() + x)];
}

void DisplayAdapter::horizontalSpan(int x1, int x2, int y, int attribute) {
  if (y < 0 || y >= height()) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, width() - 1);
  if (x1 > x2) return;
  auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width();
  std::fill(row + x1, row + x2 + 1, static_cast<std::uint8_t>(mask(attribute)));
  touch();
}

// Step i along the major axis lands on minor offset round(i * minorLength / majorLength),
// halves away from the start. Only the steps whose major coordinate is on the screen are
// walked, so far-off end points cost nothing.
void DisplayAdapter::line(int x1, int y1, int x2, int y2, int attribute) {
  const std::int64_t dx = std::int64_t{x2} - x1;
  const std::int64_t dy = std::int64_t{y2} - y1;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t majorStart = xMajor ? x1 : y1;
  const std::int64_t minorStart = xMajor ? y1 : x1;
  const std::int64_t majorLimit = xMajor ? width() : height();
  if (major == 0) {
    setPixel(x1, y1, attribute);
    return;
  }
  // Steps i in [first, last] put the major coordinate inside 0 .. majorLimit - 1.
  std::int64_t first = 0;
  std::int64_t last = major;
  if (majorStep > 0) {
    first = std::max(first, -majorStart);
    last = std::min(last, majorLimit - 1 - majorStart);
  } else {
    first = std::max(first, majorStart - (majorLimit - 1));
    last = std::min(last, majorStart);
  }
  if (first > last) return;
  // Offset numerator: 2 * i * minor + major, divided by 2 * major.
  Wide numerator = Wide{2} * first * minor + major;
  const Wide denominator = Wide{2} * major;
  std::int64_t offset = static_cast<std::int64_t>(numerator / denominator);
  Wide remainder = numerator % denominator;
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t a = majorStart + i * majorStep;
    const std::int64_t b = minorStart + offset * minorStep;
    if (b >= INT32_MIN && b <= INT32_MAX) {
      if (xMajor) {
        setPixel(static_cast<int>(a), static_cast<int>(b), attribute);
      } else {
        setPixel(static_cast<int>(b), static_cast<int>(a), attribute);
      }
    }
    remainder += Wide{2} * minor;
    while (remainder >= denominator) {
      remainder -= denominator;
      ++offset;
    }
  }
}

void DisplayAdapter::box(int x1, int y1, int x2, int y2, int attribute) {
  horizontalSpan(x1, x2, y1, attribute);
  horizontalSpan(x1, x2, y2, attribute);
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), height() - 1);
  for (int y = top; y <= bottom; ++y) {
    setPixel(x1, y, attribute);
    setPixel(x2, y, attribute);
  }
}

void DisplayAdapter::fillBox(int x1, int y1, int x2, int y2, int attribute) {
  const int top = std::max(std::min(y1, y2), 0);
  const int bottom = std::min(std::max(y1, y2), height() - 1);
  for (int y = top; y <= bottom; ++y) horizontalSpan(x1, x2, y, attribute);
}

namespace {

// round(length * sqrt(1 - (t / span)^2)) for 0 <= t <= span, span > 0, halves rounded up:
// the largest k with k == 0 or (2k - 1)^2 * span^2 <= 4 * length^2 * (span^2 - t^2).
std::int64_t roundedExtent(std::int64_t length, std::int64_t span, std::int64_t t) {
  const Wide limit = Wide{4} * length * length * (Wide{span} * span - Wide{t} * t);
  const Wide spanSquared = Wide{span} * span;
  auto fits = [&](std::int64_t k) {
    if (k <= 0) return true;
    const Wide odd = Wide{2} * k - 1;
    return odd * odd * spanSquared <= limit;
  };
  const long double ratio = static_cast<long double>(t) / static_cast<long double>(span);
  auto k = static_cast<std::int64_t>(
      std::floor(static_cast<long double>(length) * std::sqrt(1.0L - ratio * ratio) + 0.5L));
  k = std::clamp<std::int64_t>(k, 0, length);
  while (k < length && fits(k + 1)) ++k;
  while (k > 0 && !fits(k)) --k;
  return k;
}

// The offsets t in 0..radius for which centre + t or centre - t lies in 0..limit - 1.
template <typename Visit>
void forVisibleOffsets(std::int64_t centre, std::int64_t radius, std::int64_t limit, Visit visit) {
  // Right of (or below) the centre, then left of (or above) it; an offset on both sides once.
  const std::int64_t rightFirst = std::max<std::int64_t>(0, -centre);
  const std::int64_t rightLast = std::min(radius, limit - 1 - centre);
  const std::int64_t leftFirst = std::max<std::int64_t>(0, centre - (limit - 1));
  const std::int64_t leftLast = std::min(radius, centre);
  for (std::int64_t t = rightFirst; t <= rightLast; ++t) visit(t);
  for (std::int64_t t = leftFirst; t <= leftLast; ++t) {
    if (t < rightFirst || t > rightLast) visit(t);
  }
}

}  // namespace

// The outline is every column's nearest row on the curve together with every row's nearest
// column: each alone leaves gaps where the curve is steep (or flat), together they close it.
void DisplayAdapter::ellipse(int centerX, int centerY, int radiusX, int radiusY, int attribute) {
  if (radiusX < 0 || radiusY < 0) return;
  const std::int64_t cx = centerX;
  const std::int64_t cy = centerY;
  const std::int64_t rx = radiusX;
  const std::int64_t ry = radiusY;
  auto plot = [&](std::int64_t x, std::int64_t y) {
    if (x >= 0 && y >= 0 && x < width() && y < height()) {
      setPixel(static_cast<int>(x), static_cast<int>(y), attribute);
    }
  };
  auto plotFour = [&](std::int64_t dx, std::int64_t dy) {
    plot(cx + dx, cy + dy);
    plot(cx - dx, cy + dy);
    plot(cx + dx, cy - dy);
    plot(cx - dx, cy - dy);
  };
  forVisibleOffsets(cx, rx, width(), [&](std::int64_t dx) {
    plotFour(dx, rx == 0 ? ry : roundedExtent(ry, rx, dx));
  });
  forVisibleOffsets(cy, ry, height(), [&](std::int64_t dy) {
    plotFour(ry == 0 ? rx : roundedExtent(rx, ry, dy), dy);
  });
}

// Scanline fill: each run of fillable pixels is painted whole, and the rows above and below
// it are searched for runs still to do. A visited map keeps a fill that equals the border,
// or pixels already in the fill colour, from being taken twice.
void DisplayAdapter::paint(int x, int y, int fillAttribute, int borderAttribute) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  const int border = mask(borderAttribute);
  const auto fill = static_cast<std::uint8_t>(mask(fillAttribute));
  const int w = width();
  const int h = height();
  std::vector<bool> visited(pixels_.size(), false);
  auto index = [w](int px, int py) { return static_cast<std::size_t>(py) * w + px; };
  auto open = [&](int px, int py) {
    const std::size_t at = index(px, py);
    return !visited[at] && pixels_[at] != border;
  };
  if (!open(x, y)) return;
  struct Seed {
    int x;
    int y;
  };
  std::vector<Seed> seeds{{x, y}};
  while (!seeds.empty()) {
    const Seed seed = seeds.back();
    seeds.pop_back();
    if (!open(seed.x, seed.y)) continue;
    int left = seed.x;
    int right = seed.x;
    while (left > 0 && open(left - 1, seed.y)) --left;
    while (right < w - 1 && open(right + 1, seed.y)) ++right;
    for (int px = left; px <= right; ++px) {
      visited[index(px, seed.y)] = true;
      pixels_[index(px, seed.y)] = fill;
    }
    for (int ny : {seed.y - 1, seed.y + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool inRun = false;
      for (int px = left; px <= right; ++px) {
        const bool o = open(px, ny);
        if (o && !inRun) seeds.push_back({px, ny});
        inRun = o;
      }
    }
  }
  touch();
}

void DisplayAdapter::clearScreen() {
  const int attribute = info().graphics ? 0 : mask(textBackground_);
  std::fill(pixels_.begin(), pixels_.end(), static_cast<std::uint8_t>(attribute));
  textRow_ = 1;
  textColumn_ = 1;
  touch();
}

// --- palette ---------------------------------------------------------------------

void DisplayAdapter::setAttributeColor(int attribute, int displayColor) {
  if (!isSixteenColorGraphics(info())) return;
  attributeColors_[static_cast<std::size_t>(attribute & 15)] =
      static_cast<std::uint8_t>(displayColor & 63);
  touch();
}

int DisplayAdapter::attributeColor(int attribute) const {
  return attributeColors_[static_cast<std::size_t>(attribute & 15)];
}

void DisplayAdapter::setBorderColor(int displayColor) {
  if (!isSixteenColorGraphics(info())) return;
  border_ = displayColor & 63;
  touch();
}

// Bit 4 of the colour selects the bright palette, as the CGA's colour select register does.
void DisplayAdapter::setCgaBackground(int cgaColorNumber) {
  if (!isCga(info())) return;
  cgaBackground_ = cgaColorNumber & 15;
  cgaBright_ = (cgaColorNumber & 16) != 0;
  touch();
}

void DisplayAdapter::setCgaPalette(int select) {
  if (!isCga(info())) return;
  cgaPalette_ = select & 1;
  touch();
}

std::array<Rgb, 16> DisplayAdapter::paletteRgb() const {
  std::array<Rgb, 16> colors{};
  const ModeInfo& current = info();
  for (std::size_t attribute = 0; attribute < colors.size(); ++attribute) {
    if (isCga(current)) {
      const std::size_t cgaAttribute = attribute & 3;
      colors[attribute] =
          cgaAttribute == 0
              ? cgaColor(cgaBackground_)
              : cgaColor(kCgaPalettes[static_cast<std::size_t>(cgaPalette_)][cgaAttribute - 1] +
                         (cgaBright_ ? 8 : 0));
    } else if (current.graphics) {
      colors[attribute] = egaColor(attributeColors_[attribute]);
    } else {
      colors[attribute] = cgaColor(static_cast<int>(attribute));
    }
  }
  return colors;
}

Rgb DisplayAdapter::borderRgb() const {
  return isCga(info()) ? cgaColor(cgaBackground_) : egaColor(border_);
}

namespace {

using ColorTable = std::array<std::uint32_t, 16>;

void convertPlain(const std::uint8_t* in, std::uint32_t* out, std::size_t count,
                  const ColorTable& table) {
  for (std::size_t i = 0; i < count; ++i) out[i] = table[in[i] & 15];
}

#if defined(__x86_64__) || defined(__i386__)
// Sixteen pixels at a time: one byte shuffle a colour channel looks up all sixteen at once.
__attribute__((target("ssse3"))) void convertSsse3(const std::uint8_t* in, std::uint32_t* out,
                                                   std::size_t count, const ColorTable& table) {
  alignas(16) std::uint8_t blue[16];
  alignas(16) std::uint8_t green[16];
  alignas(16) std::uint8_t red[16];
  for (std::size_t i = 0; i < 16; ++i) {
    blue[i] = static_cast<std::uint8_t>(table[i]);
    green[i] = static_cast<std::uint8_t>(table[i] >> 8);
    red[i] = static_cast<std::uint8_t>(table[i] >> 16);
  }
  const __m128i blues = _mm_load_si128(reinterpret_cast<const __m128i*>(blue));
  const __m128i greens = _mm_load_si128(reinterpret_cast<const __m128i*>(green));
  const __m128i reds = _mm_load_si128(reinterpret_cast<const __m128i*>(red));
  const __m128i low4 = _mm_set1_epi8(15);
  const __m128i zero = _mm_setzero_si128();
  std::size_t i = 0;
  for (; i + 16 <= count; i += 16) {
    const __m128i index =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), low4);
    const __m128i b = _mm_shuffle_epi8(blues, index);
    const __m128i g = _mm_shuffle_epi8(greens, index);
    const __m128i r = _mm_shuffle_epi8(reds, index);
    // Bytes B, G, R, 0 make the little-endian 0x00RRGGBB.
    const __m128i bgLow = _mm_unpacklo_epi8(b, g);
    const __m128i bgHigh = _mm_unpackhi_epi8(b, g);
    const __m128i rLow = _mm_unpacklo_epi8(r, zero);
    const __m128i rHigh = _mm_unpackhi_epi8(r, zero);
    auto* o = reinterpret_cast<__m128i*>(out + i);
    _mm_storeu_si128(o, _mm_unpacklo_epi16(bgLow, rLow));
    _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(bgLow, rLow));
    _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(bgHigh, rHigh));
    _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(bgHigh, rHigh));
  }
  convertPlain(in + i, out + i, count - i, table);
}

bool haveSsse3() {
  static const bool have = __builtin_cpu_supports("ssse3");
  return have;
}
#endif

}  // namespace

void DisplayAdapter::toRgb(std::uint32_t* out) const {
  const std::array<Rgb, 16> colors = paletteRgb();
  ColorTable table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = (std::uint32_t{colors[i].red} << 16) | (std::uint32_t{colors[i].green} << 8) |
               colors[i].blue;
  }
#if defined(__x86_64__) || defined(__i386__)
  if (haveSsse3()) {
    convertSsse3(pixels_.data(), out, pixels_.size(), table);
    return;
  }
#endif
  convertPlain(pixels_.data(), out, pixels_.size(), table);
}

// --- character output ------------------------------------------------------------------

void DisplayAdapter::locate(int row, int column) {
  textRow_ = std::clamp(row, 1, info().textRows);
  textColumn_ = std::clamp(column, 1, info().textColumns);
}

void DisplayAdapter::setTextColor(int attribute) {
  textColor_ = mask(attribute);
}

void DisplayAdapter::setTextBackground(int attribute) {
  textBackground_ = mask(attribute);
}

void DisplayAdapter::print(std::string_view text) {
  const ModeInfo& current = info();
  for (char character : text) {
    drawCharacter(textRow_, textColumn_, static_cast<unsigned char>(character));
    if (++textColumn_ > current.textColumns) {
      textColumn_ = 1;
      textRow_ = std::min(textRow_ + 1, current.textRows);
    }
  }
}

void DisplayAdapter::drawCharacter(int row, int column, unsigned char character) {
  const ModeInfo& current = info();
  if (row < 1 || column < 1 || row > current.textRows || column > current.textColumns) return;
  const ConsoleFont& font = consoleFont(current.cellHeight);
  const std::uint8_t* glyph = font.glyph(character);
  const auto foreground = static_cast<std::uint8_t>(mask(textColor_));
  const auto background = static_cast<std::uint8_t>(current.graphics ? 0 : mask(textBackground_));
  const std::uint64_t foregroundBytes = 0x0101010101010101ULL * foreground;
  const std::uint64_t backgroundBytes = 0x0101010101010101ULL * background;
  const int left = (column - 1) * current.cellWidth;
  const int top = (row - 1) * current.cellHeight;
  for (int y = 0; y < current.cellHeight; ++y) {
    std::uint8_t* out = &pixels_[static_cast<std::size_t>((top + y) * width() + left)];
    const std::uint64_t ink = kGlyphRowMasks[glyph[y]];
    const std::uint64_t cellRow = (ink & foregroundBytes) | (~ink & backgroundBytes);
    std::memcpy(out, &cellRow, sizeof cellRow);
  }
  touch();
}

namespace {

struct CellWindow {
  int top;
  int left;
  int bottom;
  int right;
};

// Moves the window's pixel rows by `rows` character rows (positive up, negative down) and
// fills the vacated rows.
void scrollWindow(std::vector<std::uint8_t>& pixels, const ModeInfo& info, CellWindow cells,
                  int rows, std::uint8_t fill) {
  const int x1 = (cells.left - 1) * info.cellWidth;
  const int x2 = cells.right * info.cellWidth;  // one past the last pixel
  const int y1 = (cells.top - 1) * info.cellHeight;
  const int y2 = cells.bottom * info.cellHeight;
  const int shift = rows * info.cellHeight;
  auto rowAt = [&](int y) { return pixels.begin() + static_cast<std::ptrdiff_t>(y) * info.width; };
  if (shift > 0) {
    for (int y = y1; y < y2 - shift; ++y)
      std::copy(rowAt(y + shift) + x1, rowAt(y + shift) + x2, rowAt(y) + x1);
    for (int y = std::max(y1, y2 - shift); y < y2; ++y)
      std::fill(rowAt(y) + x1, rowAt(y) + x2, fill);
  } else {
    const int down = -shift;
    for (int y = y2 - 1; y >= y1 + down; --y)
      std::copy(rowAt(y - down) + x1, rowAt(y - down) + x2, rowAt(y) + x1);
    for (int y = y1; y < std::min(y2, y1 + down); ++y)
      std::fill(rowAt(y) + x1, rowAt(y) + x2, fill);
  }
}

}  // namespace

void DisplayAdapter::scrollUp(int topRow, int leftColumn, int bottomRow, int rightColumn, int rows,
                              int fillAttribute) {
  const ModeInfo& current = info();
  CellWindow cells{std::max(topRow, 1), std::max(leftColumn, 1),
                   std::min(bottomRow, current.textRows),
                   std::min(rightColumn, current.textColumns)};
  if (cells.top > cells.bottom || cells.left > cells.right || rows < 0) return;
  const int windowRows = cells.bottom - cells.top + 1;
  if (rows == 0 || rows > windowRows) rows = windowRows;
  scrollWindow(pixels_, current, cells, rows, static_cast<std::uint8_t>(mask(fillAttribute)));
  touch();
}

void DisplayAdapter::scrollDown(int topRow, int leftColumn, int bottomRow, int rightColumn,
                                int rows, int fillAttribute) {
  const ModeInfo& current = info();
  CellWindow cells{std::max(topRow, 1), std::max(leftColumn, 1),
                   std::min(bottomRow, current.textRows),
                   std::min(rightColumn, current.textColumns)};
  if (cells.top > cells.bottom || cells.left > cells.right || rows < 0) return;
  const int windowRows = cells.bottom - cells.top + 1;
  if (rows == 0 || rows > windowRows) rows = windowRows;
  scrollWindow(pixels_, current, cells, -rows, static_cast<std::uint8_t>(mask(fillAttribute)));
  touch();
}

}  // namespace platform

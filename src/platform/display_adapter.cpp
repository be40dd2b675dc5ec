// The virtual display adapter: modes, the framebuffer, palette registers and their colours.
#include "platform/display_adapter.h"

#include <algorithm>

#include "platform/pixel_index.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace platform {

namespace {

// The CGA's two palettes for attributes 1..3, as CGA colour numbers at low intensity;
// the bright palettes add 8.
constexpr std::array<std::array<int, 3>, 2> kCgaPalettes{{{2, 4, 6}, {3, 5, 7}}};

// Text mode fails this test whatever its colour count, so the attribute and border setters below
// do nothing there, just as in CGA mode.
bool isSixteenColorGraphics(const ModeInfo& info) {
  return info.graphics && info.colors == 16;
}
bool isCga(const ModeInfo& info) {
  return info.mode == VideoMode::Cga04h;
}

}  // namespace

// Text mode is accepted whatever the flags say. The return after the switch serves a value that
// none of the cases names.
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

// The mode is still the member default, text 03h, so the first framebuffer has that mode's size.
// The whole screen starts out damaged, while the change count stays 0.
DisplayAdapter::DisplayAdapter(AcceptedModes accepted) : accepted_(accepted) {
  pixels_.assign(pixelCount(width(), height()), 0);
  damage_.resize(Size{width(), height()});
}

bool DisplayAdapter::setMode(VideoMode mode) {
  if (!accepts(mode)) return false;
  // Must come before the lines below: width(), height() and info() all look up the mode held here.
  mode_ = mode;
  pixels_.assign(pixelCount(width(), height()), 0);
  attributeColors_ = kStandardAttributeColors;
  border_ = 0;
  cgaBackground_ = 0;
  cgaPalette_ = 1;
  cgaBright_ = true;
  textRow_ = 1;
  textColumn_ = 1;
  textColor_ = info().defaultTextColor;
  textBackground_ = 0;
  // The record keeps one span a row, so it has to follow the new height before anything is drawn.
  // Resizing also marks the whole new screen, which is why only the count is raised separately.
  damage_.resize(Size{width(), height()});
  ++changes_;
  return true;
}

// --- pixels ---------------------------------------------------------------

void DisplayAdapter::setPixel(int x, int y, int attribute) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  pixels_[pixelIndex(x, y, width())] = static_cast<std::uint8_t>(mask(attribute));
  // The damage record indexes its rows unchecked, so this may run only after the bounds test
  // above.
  touchSpan(y, x, x);
}

int DisplayAdapter::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  return pixels_[pixelIndex(x, y, width())];
}

void DisplayAdapter::horizontalSpan(int x1, int x2, int y, int attribute) {
  if (y < 0 || y >= height()) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, width() - 1);
  // Catches a span wholly off one side. At width 640, columns 700..710 clip to 700..639, and the
  // fill below would get a reversed range.
  if (x1 > x2) return;
  auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width();
  std::fill(row + x1, row + x2 + 1, static_cast<std::uint8_t>(mask(attribute)));
  touchSpan(y, x1, x2);
}

void DisplayAdapter::clearScreen() {
  const int attribute = info().graphics ? 0 : mask(textBackground_);
  std::fill(pixels_.begin(), pixels_.end(), static_cast<std::uint8_t>(attribute));
  textRow_ = 1;
  textColumn_ = 1;
  touchAll();
}

// --- palette ---------------------------------------------------------------------

void DisplayAdapter::setAttributeColor(int attribute, int displayColor) {
  if (!isSixteenColorGraphics(info())) return;
  attributeColors_[static_cast<std::size_t>(attribute & 15)] =
      static_cast<std::uint8_t>(displayColor & 63);
  // The framebuffer holds attributes, not colours, so a new colour alters what is shown without a
  // pixel being written. The whole screen is marked, without looking for the pixels that use the
  // attribute.
  touchAll();
}

int DisplayAdapter::attributeColor(int attribute) const {
  return attributeColors_[static_cast<std::size_t>(attribute & 15)];
}

void DisplayAdapter::setBorderColor(int displayColor) {
  if (!isSixteenColorGraphics(info())) return;
  border_ = displayColor & 63;
  touchAll();
}

// Bit 4 of the colour selects the bright palette, as the CGA's colour select register does.
void DisplayAdapter::setCgaBackground(int cgaColorNumber) {
  // One number sets two things: 17 gives background 1 with the bright palette, 1 the same
  // background with the dim one.
  if (!isCga(info())) return;
  cgaBackground_ = cgaColorNumber & 15;
  cgaBright_ = (cgaColorNumber & 16) != 0;
  touchAll();
}

void DisplayAdapter::setCgaPalette(int select) {
  if (!isCga(info())) return;
  // Only the lowest bit counts: even values select colours 2, 4, 6 and odd ones 3, 5, 7.
  cgaPalette_ = select & 1;
  touchAll();
}

std::array<Rgb, 16> DisplayAdapter::paletteRgb() const {
  std::array<Rgb, 16> colors{};
  const ModeInfo& current = info();
  for (std::size_t attribute = 0; attribute < colors.size(); ++attribute) {
    if (isCga(current)) {
      // The four CGA colours repeat through all sixteen entries. With palette 1 and bright on,
      // attribute 2 is colour 5 + 8 = 13.
      const std::size_t cgaAttribute = attribute & 3;
      colors[attribute] =
          cgaAttribute == 0
              ? cgaColor(cgaBackground_)
              : cgaColor(kCgaPalettes[static_cast<std::size_t>(cgaPalette_)][cgaAttribute - 1] +
                         (cgaBright_ ? 8 : 0));
    } else if (current.graphics) {
      colors[attribute] = egaColor(attributeColors_[attribute]);
    } else {
      // Text mode uses the standard assignment directly and does not consult the attribute
      // registers.
      colors[attribute] = cgaColor(static_cast<int>(attribute));
    }
  }
  return colors;
}

Rgb DisplayAdapter::borderRgb() const {
  // In text mode this is black: a mode set zeroes the border and setBorderColor refuses to change
  // it there.
  return isCga(info()) ? cgaColor(cgaBackground_) : egaColor(border_);
}

namespace {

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
    // Splits the table into one 16-byte lookup per channel, the size a byte shuffle can index. The
    // casts keep just the low byte of each shifted entry.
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
    // The shuffle yields 0 for an index byte with its top bit set, so the mask is needed to match
    // convertPlain for values above 15.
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
    // Pairing B,G with R,0 gives four whole pixels a store. The low halves hold pixels 0..7 and
    // the high halves 8..15, so the four stores keep the input order.
    _mm_storeu_si128(o, _mm_unpacklo_epi16(bgLow, rLow));
    _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(bgLow, rLow));
    _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(bgHigh, rHigh));
    _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(bgHigh, rHigh));
  }
  // Converts the remainder of fewer than sixteen: with a count of 35 the loop does 32 and this
  // does 3.
  convertPlain(in + i, out + i, count - i, table);
}

// Has to be asked before convertSsse3 is called, since that function is built with instructions a
// processor may lack. The answer is kept after the first call.
bool haveSsse3() {
  static const bool have = __builtin_cpu_supports("ssse3");
  return have;
}
#endif

}  // namespace

void convertToRgb(const std::uint8_t* attributes, std::uint32_t* out, std::size_t count,
                  const ColorTable& table) {
#if defined(__x86_64__) || defined(__i386__)
  if (haveSsse3()) {
    convertSsse3(attributes, out, count, table);
    return;
  }
#endif
  convertPlain(attributes, out, count, table);
}

std::vector<Rect> DisplayAdapter::takeDamage() {
  // The rectangles are built before the record is cleared, as they are derived from its spans. The
  // change count is left alone, so taking the damage does not look like a new change.
  std::vector<Rect> rects = damage_.rects();
  damage_.clear();
  return rects;
}

ColorTable DisplayAdapter::colorTable() const {
  const std::array<Rgb, 16> colors = paletteRgb();
  ColorTable table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Each channel is widened before its shift; red FF, green 55, blue FF packs to 0x00FF55FF.
    table[i] = (std::uint32_t{colors[i].red} << 16) | (std::uint32_t{colors[i].green} << 8) |
               colors[i].blue;
  }
  return table;
}

void DisplayAdapter::toRgb(std::uint32_t* out) const {
  // Converts the whole framebuffer whatever the damage, and leaves the record as it was. The
  // caller's buffer needs room for every pixel of the current mode, so its size must follow a mode
  // change.
  convertToRgb(pixels_.data(), out, pixels_.size(), colorTable());
}
}  // namespace platform

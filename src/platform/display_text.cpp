// The display adapter's character output and the BIOS window scrolls.
#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/console_font.h"
#include "platform/display_adapter.h"
#include "platform/pixel_index.h"

namespace platform {

namespace {

// Character cells are drawn without clipping: every mode's text grid lies on its screen.
constexpr bool textGridsFit() {
  for (const ModeInfo& info : kModes) {
    // The width must be exactly 8 because drawCharacter writes each pixel row of a cell as one
    // 8-byte word. The products keep the last column and row on the screen: 80 columns of 8 pixels
    // need a width of at least 640.
    if (info.cellWidth != 8 || info.textColumns * info.cellWidth > info.width ||
        info.textRows * info.cellHeight > info.height) {
      return false;
    }
  }
  return true;
}
// A mode whose grid overhangs its screen stops the build, since drawCharacter checks only cell
// numbers, not pixels.
static_assert(textGridsFit());

// leftmost, at the lowest address).
constexpr std::array<std::uint64_t, 256> makeGlyphRowMasks() {
  std::array<std::uint64_t, 256> masks{};
  for (std::size_t bits = 0; bits < 256; ++bits) {
    std::uint64_t mask = 0;
    for (int x = 0; x < 8; ++x) {
      const int bit = 7 - x;
      // The shift follows the host's byte order so that memcpy puts pixel x at address offset x.
      // For bits 0x80 only x = 0 is set: the 0xFF goes to shift 0 on a little-endian host and to
      // shift 56 on a big-endian one, the first byte in memory both times.
      const int shift = std::endian::native == std::endian::little ? 8 * x : 8 * (7 - x);
      if ((bits >> bit) & 1) mask |= std::uint64_t{0xFF} << shift;
    }
    masks[bits] = mask;
  }
  return masks;
}
constexpr std::array<std::uint64_t, 256> kGlyphRowMasks = makeGlyphRowMasks();

}  // namespace

// --- character output ------------------------------------------------------------------

void DisplayAdapter::locate(int row, int column) {
  // Rows and columns count from 1, and a position outside the grid is pulled to its nearest edge,
  // so the cursor always names a real cell.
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
    // The cursor wraps as soon as the last column is written. On the bottom row it returns to
    // column 1 of the same row without scrolling, so longer text overwrites that row. Bytes such
    // as a newline get no special treatment and are drawn as glyphs.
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
  // In graphics modes the cell background is 0 whatever setTextBackground chose.
  const auto background = static_cast<std::uint8_t>(current.graphics ? 0 : mask(textBackground_));
  // The multiplication copies the attribute into all eight bytes: 7 becomes 0x0707070707070707.
  const std::uint64_t foregroundBytes = 0x0101010101010101ULL * foreground;
  const std::uint64_t backgroundBytes = 0x0101010101010101ULL * background;
  const int left = (column - 1) * current.cellWidth;
  const int top = (row - 1) * current.cellHeight;
  for (int y = 0; y < current.cellHeight; ++y) {
    std::uint8_t* out = &pixels_[pixelIndex(left, top + y, width())];
    const std::uint64_t ink = kGlyphRowMasks[glyph[y]];
    // Each ink byte is 0xFF or 0, so it picks the foreground or the background for its pixel
    // without a branch.
    const std::uint64_t cellRow = (ink & foregroundBytes) | (~ink & backgroundBytes);
    std::memcpy(out, &cellRow, sizeof cellRow);
  }
  touchBlock(left, top, left + current.cellWidth - 1, top + current.cellHeight - 1);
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
    // Rows are copied from the top down, so each source row is read before it is overwritten. With
    // y1 = 0, y2 = 24 and shift = 8, rows 0 to 15 take rows 8 to 23, and rows 16 to 23 are filled.
    for (int y = y1; y < y2 - shift; ++y)
      std::copy(rowAt(y + shift) + x1, rowAt(y + shift) + x2, rowAt(y) + x1);
    for (int y = std::max(y1, y2 - shift); y < y2; ++y)
      std::fill(rowAt(y) + x1, rowAt(y) + x2, fill);
  } else {
    const int down = -shift;
    // Moving down, the copy runs from the bottom up for the same reason: from the top it would
    // repeat the first rows through the window.
    for (int y = y2 - 1; y >= y1 + down; --y)
      std::copy(rowAt(y - down) + x1, rowAt(y - down) + x2, rowAt(y) + x1);
    for (int y = y1; y < std::min(y2, y1 + down); ++y)
      std::fill(rowAt(y) + x1, rowAt(y) + x2, fill);
  }
}

}  // namespace

void DisplayAdapter::touchCells(int topRow, int leftColumn, int bottomRow, int rightColumn) {
  const ModeInfo& current = info();
  // Turns 1-based inclusive cells into inclusive pixel corners: column 2 at width 8 covers pixels
  // 8 to 15.
  touchBlock((leftColumn - 1) * current.cellWidth, (topRow - 1) * current.cellHeight,
             rightColumn * current.cellWidth - 1, bottomRow * current.cellHeight - 1);
}

void DisplayAdapter::scrollCells(int topRow, int leftColumn, int bottomRow, int rightColumn,
                                 int rows, int direction, int fillAttribute) {
  const ModeInfo& current = info();
  CellWindow cells{std::max(topRow, 1), std::max(leftColumn, 1),
                   std::min(bottomRow, current.textRows),
                   std::min(rightColumn, current.textColumns)};
  if (cells.top > cells.bottom || cells.left > cells.right || rows < 0) return;
  const int windowRows = cells.bottom - cells.top + 1;
  // Zero rows, or more than the window holds, clears the whole window: the shift then equals its
  // height, so nothing is copied and every row is filled.
  if (rows == 0 || rows > windowRows) rows = windowRows;
  scrollWindow(pixels_, current, cells, direction * rows,
               static_cast<std::uint8_t>(mask(fillAttribute)));
  touchCells(cells.top, cells.left, cells.bottom, cells.right);
}

void DisplayAdapter::scrollUp(int topRow, int leftColumn, int bottomRow, int rightColumn, int rows,
                              int fillAttribute) {
  scrollCells(topRow, leftColumn, bottomRow, rightColumn, rows, 1, fillAttribute);
}

void DisplayAdapter::scrollDown(int topRow, int leftColumn, int bottomRow, int rightColumn,
                                int rows, int fillAttribute) {
  scrollCells(topRow, leftColumn, bottomRow, rightColumn, rows, -1, fillAttribute);
}

}  // namespace platform

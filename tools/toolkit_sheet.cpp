// Draws a picture sheet of the screen toolkit for one adapter: every glyph of its caption set
// and each button shape, and writes it as a PNG.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mouse_driver.h"
#include "platform/pc.h"
#include "platform/picture_file.h"
#include "platform/pixel_index.h"
#include "toolkit/adapter_profile.h"
#include "toolkit/button_drawing.h"
#include "toolkit/caption_font.h"
#include "toolkit/palette.h"
#include "toolkit/screen.h"

namespace {

using platform::Adapter;
using toolkit::ButtonRecord;
using toolkit::Screen;

struct SheetLayout {
  int buttonWidth;
  int buttonHeight;
  int arrowWidth;
  int spacing;      // between shapes
  int margin;       // from the screen edge
  int glyphRows;    // the glyph set is laid out over this many rows
  int glyphPitchX;  // each glyph in a cell this wide
  int glyphPitchY;
};

// One row per adapter, in the order of platform::Adapter.
constexpr SheetLayout kLayouts[] = {
    {120, 44, 34, 16, 12, 1, 12, 18},  // VGA
    {120, 32, 34, 16, 10, 1, 12, 16},  // EGA
    {68, 20, 22, 4, 6, 2, 12, 10},     // CGA
};

// Every caption and message of the game in this set, as lines of text.
constexpr std::string_view kLargeSamples[] = {
    "You are DEAD! - We will notify your next of kin",
    "- press any key to continue -",
    "CONGRATULATIONS YOU WON!",
    "Play Game  Load Previous Game  Save Set-Up",
    "About Karnolith  EXIT  Exit  Boss  Help  ?",
    "Prev Page  Next Page  Return to Game",
};
constexpr std::string_view kSmallSamples[] = {
    "You DIED! - Press any key",        "You WON! - Press any key", "Play Game Load Previous",
    "Save Set-Up About Karnolith EXIT", "Exit Boss Help Prev Page", "Next Page Return to Game ?",
};

ButtonRecord record(int x, int y, int width, int height) {
  return ButtonRecord{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                      static_cast<std::int16_t>(x + width - 1),
                      static_cast<std::int16_t>(y + height - 1)};
}

// Holds the left button down until the press animation's first read, and keeps a copy of
// the screen as it is then: the pressed look.
class PressSnapshot : public platform::FrontEnd {
 public:
  void letTimePass(platform::Pc& pc, platform::TimeToPay time) override {
    if (!taken_) {
      picture = pc.display().framebuffer();
      taken_ = true;
      pc.mouse().hostSetButtons(0);
    }
    pc.advanceTo(pc.nowUs() + time.us);
  }
  void waitForInput(platform::Pc& pc) override { pc.endProgram(platform::exit_status::Ended); }

  std::vector<std::uint8_t> picture;

 private:
  bool taken_ = false;
};

void drawPressedButton(Screen& screen, const ButtonRecord& r) {
  PressSnapshot snapshot;
  screen.pc.attach(&snapshot);
  screen.pc.mouse().hostSetButtons(platform::kLeftButton);
  toolkit::pressButton(screen, r);
  screen.pc.attach(nullptr);
  platform::DisplayAdapter& display = screen.display();
  for (int y = r.y1; y <= r.y2; ++y) {
    for (int x = r.x1; x <= r.x2; ++x) {
      display.setPixel(x, y, snapshot.picture[platform::pixelIndex(x, y, display.width())]);
    }
  }
}

void drawGlyphPanel(Screen& screen, const SheetLayout& layout, int top) {
  const auto glyphs = toolkit::glyphSet(screen.adapter);
  const auto rows = static_cast<std::size_t>(layout.glyphRows);
  const int perRow = static_cast<int>((glyphs.size() + rows - 1) / rows);
  const int width = screen.display().width() - 2 * layout.margin;
  const int height = layout.glyphRows * layout.glyphPitchY + 8;
  const ButtonRecord panel = record(layout.margin, top, width, height);
  toolkit::drawButtonFace(screen, panel);
  const int left = layout.margin + (width - perRow * layout.glyphPitchX) / 2;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const int column = static_cast<int>(i) % perRow;
    const int row = static_cast<int>(i) / perRow;
    toolkit::drawGlyph(screen, glyphs[i].character, left + column * layout.glyphPitchX,
                       top + 4 + row * layout.glyphPitchY);
  }
}

struct Shape {
  std::string_view label;
  bool narrow;  // an arrow button
  bool tall;    // room for three caption lines
  void (*draw)(Screen&, const ButtonRecord&);
};

constexpr Shape kShapes[] = {
    {"button", false, false,
     [](Screen& s, const ButtonRecord& r) {
       toolkit::drawButton(s, r);
       toolkit::drawButtonCaptions(s, r, "Play", "Game");
     }},
    {"face", false, false,
     [](Screen& s, const ButtonRecord& r) {
       toolkit::drawButtonFace(s, r);
       toolkit::drawButtonCaptions(s, r, "Options");
     }},
    {"window", false, false,
     [](Screen& s, const ButtonRecord& r) {
       toolkit::drawSunkenPanel(s, r);
       toolkit::drawValueWindow(s, r);
     }},
    {"focus", false, false,
     [](Screen& s, const ButtonRecord& r) {
       toolkit::drawButton(s, r);
       toolkit::drawButtonCaptions(s, r, "Set-Up");
       toolkit::drawFocusFrame(s, r, toolkit::attribute::Background);
     }},
    {"unfocus", false, false,
     [](Screen& s, const ButtonRecord& r) {
       toolkit::drawButton(s, r);
       toolkit::drawButtonCaptions(s, r, "Help");
       toolkit::drawFocusFrame(s, r, toolkit::attribute::Background);
       toolkit::drawFocusFrame(s, r, toolkit::attribute::Black);
     }},
    {"up", true, false,
     [](Screen& s, const ButtonRecord& r) {
       toolkit::drawButton(s, r);
       toolkit::drawUpArrow(s, r);
     }},
    {"dn", true, false,
     [](Screen& s, const ButtonRecord& r) {
       toolkit::drawButton(s, r);
       toolkit::drawDownArrow(s, r);
     }},
    {"pressed", false, false,
     [](Screen& s, const ButtonRecord& r) {
       toolkit::drawButton(s, r);
       toolkit::drawButtonCaptions(s, r, "Boss");
       drawPressedButton(s, r);
     }},
    {"3 lines", false, true,
     [](Screen& s, const ButtonRecord& r) {
       toolkit::drawButton(s, r);
       toolkit::drawButtonCaptions(s, r, "Load", "Previous", "Game");
     }},
};

// Lays the shapes out in rows, each with its label in the text font below it; returns the
// first row free below them.
int drawShapes(Screen& screen, const SheetLayout& layout, int top) {
  platform::DisplayAdapter& display = screen.display();
  const int cellHeight = display.info().cellHeight;
  const int left = layout.margin + 2;
  int x = left;
  int y = top + 2;
  int rowHeight = 0;  // the tallest shape of the row so far, its label and the spacing
  display.setTextColor(screen.isCga() ? 3 : 1);
  for (const Shape& shape : kShapes) {
    const int width = shape.narrow ? layout.arrowWidth : layout.buttonWidth;
    const int height = shape.tall ? layout.buttonHeight * 3 / 2 : layout.buttonHeight;
    if (x + width > display.width() - left) {
      x = left;
      y += rowHeight;
      rowHeight = 0;
    }
    const ButtonRecord r = record(x, y, width, height);
    shape.draw(screen, r);
    const int labelRow = (r.y2 + 3 + cellHeight - 1) / cellHeight;  // from 0
    display.locate(labelRow + 1, x / 8 + 1);
    display.print(shape.label);
    rowHeight = std::max(rowHeight, (labelRow + 1) * cellHeight - y + layout.spacing);
    x += width + layout.spacing;
  }
  return y + rowHeight;
}

void drawSampleCaptions(Screen& screen, const SheetLayout& layout, int top) {
  const std::span<const std::string_view> samples =
      screen.isCga() ? std::span<const std::string_view>(kSmallSamples) : kLargeSamples;
  const int width = screen.display().width() - 2 * layout.margin;
  const int bottom = screen.display().height() - layout.margin;
  toolkit::drawSunkenPanel(screen, record(layout.margin, top, width, bottom - top));
  const int pitch = (bottom - top - 8) / static_cast<int>(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const int lineTop = top + 4 + static_cast<int>(i) * pitch;
    toolkit::drawButtonCaptions(screen, record(layout.margin, lineTop, width, pitch), samples[i]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s vga|ega|cga OUTPUT.png\n", argv[0]);
    return 2;
  }
  const std::string_view name = argv[1];
  Adapter adapter = Adapter::Vga;
  if (name == "ega") {
    adapter = Adapter::Ega;
  } else if (name == "cga") {
    adapter = Adapter::Cga;
  } else if (name != "vga") {
    std::fprintf(stderr, "unknown adapter %s\n", argv[1]);
    return 2;
  }
  platform::Pc pc;
  pc.setMode(toolkit::adapterProfile(adapter).graphicsMode);
  Screen screen{pc, adapter, true};
  // The palette as the game sets it up for VGA and EGA, on the COLOR option's green.
  constexpr int kGreen = 10;
  if (adapter != Adapter::Cga) toolkit::applyPalette(screen, kGreen);

  const SheetLayout& layout = kLayouts[static_cast<std::size_t>(adapter)];
  drawGlyphPanel(screen, layout, layout.margin);
  const int shapesTop = layout.margin + layout.glyphRows * layout.glyphPitchY + 8 + layout.spacing;
  const int captionsTop = drawShapes(screen, layout, shapesTop);
  drawSampleCaptions(screen, layout, captionsTop);

  if (auto error = platform::writePng(argv[2], pc.display())) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return 1;
  }
  return 0;
}

// A PC showing the help pages for tests: input in, the window read back cell by cell.
#pragma once

#include <string>
#include <vector>

#include "help/help_layout.h"
#include "help/help_text.h"
#include "help/help_viewer.h"
#include "support/test_machine.h"
#include "toolkit/adapter_profile.h"
#include "toolkit/palette.h"

namespace help {

inline platform::KeyStroke extended(std::uint8_t scanCode) {
  return {0, scanCode};
}
inline platform::KeyStroke typed(char c) {
  return {static_cast<std::uint8_t>(c), 0};
}

inline const platform::KeyStroke kUp = extended(platform::scan::Up);
inline const platform::KeyStroke kDown = extended(platform::scan::Down);
inline const platform::KeyStroke kLeft = extended(platform::scan::Left);
inline const platform::KeyStroke kRight = extended(platform::scan::Right);
inline const platform::KeyStroke kPageUp = extended(platform::scan::PageUp);
inline const platform::KeyStroke kPageDown = extended(platform::scan::PageDown);
inline const platform::KeyStroke kEnter{'\r', platform::scan::Enter};
inline const platform::KeyStroke kEscape{0x1b, platform::scan::Escape};
inline const platform::KeyStroke kSpace{' ', platform::scan::Space};

struct HelpScreen {
  static constexpr int kBackgroundColor = 10;

  HelpScreen(platform::Adapter adapterIn, bool mouse)
      : adapter(adapterIn), mousePresent(mouse), layout(helpLayout(adapterIn)) {
    const toolkit::AdapterProfile& profile = toolkit::adapterProfile(adapter);
    helpLines = prepareHelpText(profile.adapterDescription,
                                mouse ? "          with a mouse" : "         with no mouse");
    machine.pc.setMode(profile.graphicsMode);
    machine.pc.mouse().reset();
    if (adapter != platform::Adapter::Cga) toolkit::applyPalette(screen(), kBackgroundColor);
  }

  // Keys one after another, 100 ms apart.
  void keys(const std::vector<platform::KeyStroke>& strokes) {
    for (const platform::KeyStroke& stroke : strokes) machine.keyAt(nextMs(), stroke);
  }
  // A click of a mouse button at a pixel of the screen (the driver's x is doubled in CGA).
  void click(int x, int y, std::uint16_t button = platform::kLeftButton) {
    const int driverX = x * toolkit::adapterProfile(adapter).driverScaleX();
    machine.mouseAt(nextMs(), driverX, y, button);
    machine.mouseAt(nextMs(), driverX, y, 0);
  }
  void clickOn(HelpButton button, std::uint16_t mouseButton = platform::kLeftButton) {
    const toolkit::ButtonRecord& r = layout.button(button);
    click((r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2, mouseButton);
  }
  std::int64_t nextMs() { return atMs += 100; }
  toolkit::Screen screen() { return toolkit::Screen{machine.pc, adapter, mousePresent}; }

  // The status the viewer ended with: -1 when it returned, 3 when the input ran out.
  int run() {
    return testing_support::runUntilEnd(
        [this] { showHelpPages(screen(), helpLines, kBackgroundColor); });
  }

  int textColor() const { return adapter == platform::Adapter::Cga ? 3 : 1; }

  // One string per window row: '#' for a cell holding ink, '.' for a clean cell. A cell's
  // last pixel column is left out: every letter leaves it clear, and in CGA the window's last
  // column lies on the light edge of the panel around it, drawn in the text colour.
  std::vector<std::string> windowInk() const {
    const platform::DisplayAdapter& display = machine.pc.display();
    const int cellWidth = display.info().cellWidth;
    const int cellHeight = display.info().cellHeight;
    std::vector<std::string> rows;
    for (int row = 0; row < kWindowRows; ++row) {
      std::string ink;
      for (int column = 0; column < kWindowColumns; ++column) {
        const int x0 = (layout.firstColumn - 1 + column) * cellWidth;
        const int y0 = (layout.firstRow - 1 + row) * cellHeight;
        bool inked = false;
        for (int y = y0; y < y0 + cellHeight; ++y) {
          for (int x = x0; x < x0 + cellWidth - 1; ++x) {
            if (display.pixel(x, y) == textColor()) inked = true;
          }
        }
        ink += inked ? '#' : '.';
      }
      rows.push_back(ink);
    }
    return rows;
  }

  // What the window should show with `topLine` at its top.
  std::vector<std::string> expectedInk(int topLine) const {
    std::vector<std::string> rows;
    for (int row = 0; row < kWindowRows; ++row) {
      std::string ink(kWindowColumns, '.');
      const std::string& line =
          helpLines[static_cast<std::size_t>(topLine) + static_cast<std::size_t>(row)];
      for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != ' ') ink[i] = '#';
      }
      rows.push_back(ink);
    }
    return rows;
  }

  // The even top line whose lines the window shows, or -1.
  int shownTopLine() const {
    const std::vector<std::string> shown = windowInk();
    for (int top = 0; top <= 180; top += 2) {
      if (shown == expectedInk(top)) return top;
    }
    return -1;
  }

  platform::Adapter adapter;
  testing_support::TestMachine machine;
  bool mousePresent;
  HelpLines helpLines;
  const HelpLayout& layout;
  std::int64_t atMs = 0;
};

}  // namespace help

// The whole program on a virtual PC for the opening screen's tests: a command tail, an
// optional setup file, user input queued at PC times, and checks of what the screen shows.
#pragma once

#include <gtest/gtest.h>
#include "support/test_folder.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "flow/menu_loops.h"
#include "flow/program.h"
#include "flow/start_up.h"
#include "platform/keyboard_buffer.h"
#include "platform/pixel_index.h"
#include "support/test_machine.h"
#include "toolkit/adapter_profile.h"

namespace menu_test {

namespace scan = platform::scan;

inline constexpr platform::KeyStroke kEnter{13, scan::Enter};
inline constexpr platform::KeyStroke kSpace{32, scan::Space};
inline constexpr platform::KeyStroke kEscape{27, scan::Escape};
inline constexpr platform::KeyStroke kRight{0, scan::Right};
inline constexpr platform::KeyStroke kLeft{0, scan::Left};
inline constexpr platform::KeyStroke kUp{0, scan::Up};
inline constexpr platform::KeyStroke kDown{0, scan::Down};
inline platform::KeyStroke letter(char c) {
  return {static_cast<std::uint8_t>(c), 0};
}

inline std::filesystem::path freshDirectory() {
  return testing_support::freshTestFolder("karnolith-menu-");
}

// The setup file's bytes for these options and an empty carried line.
inline std::string setupFile(int rows, int columns, int mines, int gold, int color) {
  auto line = [](int value) {
    return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " \r\n";
  };
  return "\r\n" + line(color) + line(mines) + line(gold) + line(columns) + line(rows);
}

// Whether the screen holds `picture` everywhere the opening screen paints. Its frame leaves
// the bottom row in EGA and the right column in CGA as they were (the help pages' backdrop
// stays there, as on the DOS screen).
inline bool sameWithinFrame(const platform::DisplayAdapter& display,
                            const std::vector<std::uint8_t>& picture, platform::Adapter adapter) {
  const int lastX = adapter == platform::Adapter::Cga ? 318 : 639;
  const int lastY = adapter == platform::Adapter::Ega ? 348 : display.height() - 1;
  for (int y = 0; y <= lastY; ++y) {
    for (int x = 0; x <= lastX; ++x) {
      if (display.pixel(x, y) != picture[platform::pixelIndex(x, y, display.width())]) return false;
    }
  }
  return true;
}

// Runs startUp with the command tail; the run ends when the queued input is used up and the
// program waits for more (status 3), or when the program ends itself.
struct MenuRun {
  explicit MenuRun(std::string tail, const std::string& setup = {})
      : directory(freshDirectory()), program(machine.pc) {
    machine.pc.setFileStore(std::make_unique<platform::FileStore>(directory));
    if (!setup.empty()) writeFile("zr.def", setup);
    program.commandTail = std::move(tail);
    program.seedOverride = 1;
  }
  ~MenuRun() {
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }

  // Input goes in 50 ms apart, from 100 ms on, unless told otherwise.
  MenuRun& key(platform::KeyStroke stroke) {
    machine.keyAt(next(), stroke);
    return *this;
  }
  MenuRun& keys(std::initializer_list<platform::KeyStroke> strokes) {
    for (platform::KeyStroke stroke : strokes) key(stroke);
    return *this;
  }
  MenuRun& text(std::string_view letters) {
    for (char c : letters) key(letter(c));
    return *this;
  }
  // A left click at driver coordinates, held for 100 ms.
  MenuRun& click(int x, int y) {
    const std::int64_t at = next();
    machine.mouseAt(at, x, y, platform::kLeftButton);
    machine.frontEnd.at((at + 100) * 1000, [](platform::Pc& pc) { pc.mouse().hostSetButtons(0); });
    cursorMs += 100;
    return *this;
  }
  MenuRun& move(int x, int y) {
    machine.mouseAt(next(), x, y, 0);
    return *this;
  }
  // A mark on the screen frame that only a new drawing of the screen wipes out.
  MenuRun& markFrame() {
    return then([this] {
      platform::DisplayAdapter& screen = machine.pc.display();
      markAttribute = (screen.pixel(6, 190) + 1) % screen.info().colors;
      screen.setPixel(6, 190, markAttribute);
    });
  }
  bool markIntact() const { return display().pixel(6, 190) == markAttribute; }

  // Something done to the PC at the next moment, as if by a hand inside the machine.
  MenuRun& then(std::function<void()> action) {
    machine.frontEnd.at(next() * 1000, [action = std::move(action)](platform::Pc&) { action(); });
    return *this;
  }
  MenuRun& pause(std::int64_t ms) {
    cursorMs += ms;
    return *this;
  }

  int run() {
    return testing_support::runUntilEnd([this] { flow::startUp(program); });
  }

  const platform::DisplayAdapter& display() const { return machine.pc.display(); }
  platform::Adapter adapter() const { return *program.state.adapter; }
  const game::BoardOptions& options() const { return program.state.options; }

  std::string readFile(const std::string& name) const {
    std::ifstream in(directory / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  void writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(directory / name, std::ios::binary) << bytes;
  }

  // The focus numbers whose focus ring is drawn in attribute 0 just now.
  std::vector<int> focusRings() const {
    std::vector<int> shown;
    for (int focus = 1; focus <= flow::lastFocus(adapter()); ++focus) {
      const toolkit::ButtonRecord b = flow::focusButton(adapter(), focus);
      if (display().pixel(b.x1 - 1, b.y1 - 1) == 0 && display().pixel(b.x2 + 1, b.y2 + 1) == 0)
        shown.push_back(focus);
    }
    return shown;
  }

  // Whether the cells from (row, column) show `text` as the display prints it now.
  bool showsText(int row, int column, std::string_view text) const {
    platform::DisplayAdapter scratch;
    scratch.setMode(display().mode());
    scratch.setTextColor(1);
    scratch.locate(row, column);
    scratch.print(text);
    const platform::ModeInfo& info = display().info();
    const int top = (row - 1) * info.cellHeight;
    const int left = (column - 1) * info.cellWidth;
    for (int y = top; y < top + info.cellHeight; ++y) {
      for (int x = left; x < left + info.cellWidth * static_cast<int>(text.size()); ++x) {
        if ((display().pixel(x, y) != 0) != (scratch.pixel(x, y) != 0)) return false;
      }
    }
    return true;
  }

  std::filesystem::path directory;
  testing_support::TestMachine machine;
  flow::Program program;
  std::int64_t cursorMs = 50;
  int markAttribute = -1;

 private:
  std::int64_t next() { return cursorMs += 50; }
};

}  // namespace menu_test

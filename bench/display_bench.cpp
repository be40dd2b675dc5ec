// How fast the display adapter converts a frame, fills the screen and prints characters.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/display_adapter.h"

namespace {

void toRgbOfVgaFrame(benchmark::State& state) {
  platform::DisplayAdapter display;
  display.setMode(platform::VideoMode::Vga12h);
  for (int y = 0; y < display.height(); ++y) {
    // The XOR flips the lowest bit from one pixel to the next, so neighbours differ in colour; x =
    // 5, y = 3 gives 6. Drawing stays outside the timed loop.
    for (int x = 0; x < display.width(); ++x) display.setPixel(x, y, (x ^ y) & 15);
  }
  std::vector<std::uint32_t> out(static_cast<std::size_t>(display.width() * display.height()));
  for (auto _ : state) {
    display.toRgb(out.data());
    // Together with the clobber below, this keeps the compiler from dropping writes that nothing
    // reads.
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}
BENCHMARK(toRgbOfVgaFrame)->Unit(benchmark::kMicrosecond);

void fullScreenFillBox(benchmark::State& state) {
  platform::DisplayAdapter display;
  display.setMode(platform::VideoMode::Vga12h);
  int attribute = 0;
  for (auto _ : state) {
    // The corners match the 640 by 480 pixels of mode 12h and must change with it. The attribute
    // runs from 1 to 15, then 0, so successive fills differ.
    display.fillBox(0, 0, 639, 479, ++attribute & 15);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(fullScreenFillBox)->Unit(benchmark::kMicrosecond);

void thousandCharacters(benchmark::State& state) {
  platform::DisplayAdapter display;
  display.setMode(platform::VideoMode::Vga12h);
  const std::string line(40, 'A');
  for (auto _ : state) {
    display.locate(1, 1);
    // 25 prints of 40 characters make the 1000 items reported below, so change these numbers
    // together.
    for (int i = 0; i < 25; ++i) display.print(line);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(thousandCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace

// A bare SDL2 window drawn through its window surface: what the game window is measured against.
// Usage: bare_window [SCALE]. With KARNOLITH_REPORT_FIRST_FRAME set it prints, as the game
// does, the wall-clock time of its first presented frame on standard error.
#include <SDL.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// A checkerboard of 16-pixel squares over the whole window surface.
void drawCheckerboard(SDL_Window* window) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface && surface->format->BytesPerPixel == 4) {
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                   std::ptrdiff_t{y} * surface->pitch);
      for (int x = 0; x < surface->w; ++x) row[x] = ((x / 16 + y / 16) & 1) ? 0x00AA55 : 0xAAAAAA;
    }
    SDL_UnlockSurface(surface);
  }
  SDL_UpdateWindowSurface(window);
}

void reportFirstFrame() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  std::fprintf(
      stderr, "bare_window: first frame at %lld us\n",
      static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(since).count()));
}

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc > 1 ? std::atoi(argv[1]) : 1;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window =
      SDL_CreateWindow("Bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale,
                       480 * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  bool reported = std::getenv("KARNOLITH_REPORT_FIRST_FRAME") == nullptr;
  SDL_Event event{};
  bool redraw = true;
  for (;;) {
    if (redraw) {
      redraw = false;
      drawCheckerboard(window);
      if (!reported) {
        reported = true;
        reportFirstFrame();
      }
    }
    if (!SDL_WaitEvent(&event) || event.type == SDL_QUIT) break;
    redraw = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED;
  }
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// The game window: the SDL2 front end of the virtual PC, as the launcher creates it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/front_end.h"

struct SDL_Window;

namespace platform::sdl {

struct WindowOptions {
  // The first size as a multiple of 640 x 480; 0: the largest whole multiple that fits the
  // desktop, at most 3.
  int scale = 0;
  bool fullscreen = false;
  // The window's icon: iconSize x iconSize pixels, 0xAARRGGBB row by row; none when empty.
  int iconSize = 0;
  std::vector<std::uint32_t> iconPixels;
  // Where Alt+S writes its pictures (created when missing), asked at each screenshot; without
  // it, or when it gives none, the current folder.
  std::function<std::optional<std::filesystem::path>()> screenshotFolder;
  // Where the player's records are kept (platform/records_file.h); none: no records.
  std::optional<std::filesystem::path> recordsFile;
};

// Opens the window (and audio when there is a device); on failure returns null and sets error.
std::unique_ptr<platform::FrontEnd> makeWindowFrontEnd(const WindowOptions& options,
                                                       std::string& error);

// The window as makeWindowFrontEnd opens it (SDL started, the size, the icon, the signals'
// wake-up), for a front end of another kind (a replay's); null with error set on failure. Its
// owner calls stopWakingWindow, SDL_DestroyWindow and SDL_Quit at the end.
SDL_Window* openGameWindow(const WindowOptions& options, std::string& error);

}  // namespace platform::sdl

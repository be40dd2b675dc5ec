// The window's title, given as UTF-8 whatever the program's locale.
#include "platform/sdl/window_title.h"

#include <algorithm>
#include <clocale>
#include <string_view>

namespace platform::sdl {
namespace {

// The notes' characters beyond ASCII, as ASCII.
std::string plainTitle(std::string text) {
  constexpr std::pair<std::string_view, std::string_view> kPlain[] = {{"\u2014", "-"},
                                                                      {"\u00d7", "x"}};
  for (const auto& [fancy, plain] : kPlain) {
    for (std::size_t at = text.find(fancy); at != std::string::npos; at = text.find(fancy, at))
      text.replace(at, fancy.size(), plain);
  }
  return text;
}

}  // namespace

void setWindowTitle(SDL_Window* window, const std::string& utf8) {
  const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    SDL_SetWindowTitle(window, utf8.c_str());
    return;
  }
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string before = current ? current : "C";
  // Only the program's own thread sets the locale, and no other thread reads it meanwhile.
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) {
    SDL_SetWindowTitle(window, plainTitle(utf8).c_str());
    return;
  }
  SDL_SetWindowTitle(window, utf8.c_str());
  std::setlocale(LC_CTYPE, before.c_str());
}

}  // namespace platform::sdl

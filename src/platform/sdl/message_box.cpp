// Messages for a player who has no terminal to read: a box over the game window.
#include "platform/sdl/message_box.h"

#include <SDL_messagebox.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace platform::sdl {

void showMessageBox(SDL_Window* parent, std::string_view message) {
  if (const char* log = std::getenv("KARNOLITH_MESSAGE_BOX_LOG"); log && *log) {
    std::ofstream(log, std::ios::app) << message << '\n';
    return;
  }
  const std::string text(message);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Karnolith", text.c_str(), parent);
}

}  // namespace platform::sdl

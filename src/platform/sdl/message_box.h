// Messages for a player who has no terminal to read: a box over the game window.
#pragma once

#include <SDL_video.h>

#include <string_view>

namespace platform::sdl {

// Shows `message` in a box titled "Karnolith" over `parent` (or on its own when null) and
// returns when the player closed it; nothing when no box can be shown. With
// KARNOLITH_MESSAGE_BOX_LOG=FILE in the environment the message is appended to FILE as a line
// instead, so that tests see it without a box to click.
void showMessageBox(SDL_Window* parent, std::string_view message);

}  // namespace platform::sdl

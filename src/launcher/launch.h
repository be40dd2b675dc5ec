// The whole program: the command line, the virtual PC and its front end, the game, the end.
#pragma once

namespace launcher {

// Runs the program as main does and returns its exit status.
int runKarnolith(int argc, char** argv);

}  // namespace launcher

// The program's entry: everything happens in the launcher.
#include "launcher/launch.h"

int main(int argc, char** argv) {
  return launcher::runKarnolith(argc, argv);
}

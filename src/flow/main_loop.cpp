// The main loop of the whole run (a stand-in until the opening screen exists: waits for a key).
#include "flow/main_loop.h"

#include "flow/start_up.h"
#include "toolkit/pointer.h"

namespace flow {

void runMainLoop(Program& program) {
  toolkit::waitInput(program.screen);
  endProgram(program);
}

}  // namespace flow

// The game run on a PC to its end: start-up, the end the program takes, the launch mode back.
#include "launcher/program_run.h"

#include <exception>
#include <iostream>

#include "flow/start_up.h"

namespace launcher {

int runUntilTheEnd(flow::Program& program, platform::FrontEnd& frontEnd,
                   const std::function<void()>& beforeLaunchMode) {
  platform::Pc& pc = program.pc;
  platform::ProgramEnd ending{platform::exit_status::CannotRun};
  try {
    flow::startUp(program);
  } catch (const platform::ProgramEnd& end) {
    ending = end;
  } catch (const std::exception& error) {
    std::cerr << "karnolith: " << error.what() << '\n';
  }
  if (beforeLaunchMode) beforeLaunchMode();
  pc.setMode(platform::VideoMode::Text03h);
  frontEnd.programEnding(pc, ending);
  pc.trace("end");
  return ending.status;
}

}  // namespace launcher

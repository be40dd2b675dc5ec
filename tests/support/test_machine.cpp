// A virtual PC for in-process tests.
#include "support/test_machine.h"

namespace testing_support {

// Runs what is due in order of time, and actions set for the same time in the order they were
// scheduled. Each entry leaves the map before it is called, so an action may schedule further
// ones.
void TestFrontEnd::runDue(platform::Pc& pc, std::int64_t until) {
  while (!actions_.empty() && actions_.begin()->first <= until) {
    auto node = actions_.extract(actions_.begin());
    // An overdue action runs at the present time; the clock is not turned back.
    if (node.key() > pc.nowUs()) pc.advanceTo(node.key());
    node.mapped()(pc);
  }
  if (until > pc.nowUs()) pc.advanceTo(until);
}

void TestFrontEnd::letTimePass(platform::Pc& pc, platform::TimeToPay time) {
  runDue(pc, pc.nowUs() + time.us);
}

void TestFrontEnd::waitForInput(platform::Pc& pc) {
  // The next line needs an entry in the map, so endProgram has to leave by its exception here.
  if (actions_.empty()) pc.endProgram(platform::exit_status::ScriptRanOut);
  runDue(pc, std::max(pc.nowUs(), actions_.begin()->first));
}

void TestMachine::keyAt(std::int64_t ms, platform::KeyStroke key) {
  // Milliseconds become the microseconds that the front end counts in.
  frontEnd.at(ms * 1000, [key](platform::Pc& machine) { machine.pressKey(key); });
}

void TestMachine::mouseAt(std::int64_t ms, int x, int y, std::uint16_t buttons) {
  frontEnd.at(ms * 1000, [x, y, buttons](platform::Pc& machine) {
    machine.mouse().hostMoveTo(x, y);
    machine.mouse().hostSetButtons(buttons);
  });
}

int runUntilEnd(const std::function<void()>& body) {
  const std::optional<platform::ProgramEnd> end = endingOf(body);
  return end ? end->status : -1;
}

std::optional<platform::ProgramEnd> endingOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const platform::ProgramEnd& end) {
    return end;
  }
  return std::nullopt;
}

}  // namespace testing_support

// The soak's front end: random input at each wait, delivered and written down as a script.
#include "soak_front_end.h"

#include <cstdio>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/pc.h"

namespace robustness {
namespace {

using platform::headless::ScriptEvent;

// Inverts keyNamed by trying each listed name until one gives this stroke, so if two names stand
// for the same stroke the earlier one is written. F12, which ends a run, is tested apart from the
// list.
std::string keyName(platform::KeyStroke stroke) {
  for (std::string_view name : everyKeyName()) {
    if (platform::headless::keyNamed(name) == stroke) return std::string(name);
  }
  if (stroke == platform::kF12Stroke) return "F12";
  return "?";
}

// Whole seconds and the remainder are split with integer division, so no microsecond is lost to
// rounding. The six-digit padding matters: 1500 becomes "0.001500", not "0.1500".
std::string secondsText(std::int64_t us) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%06lld", static_cast<long long>(us / 1000000),
                static_cast<long long>(us % 1000000));
  return text;
}

}  // namespace

std::string scriptLine(const platform::headless::ScriptAction& action) {
  return std::visit(
      [](const auto& a) -> std::string {
        using Action = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<Action, platform::KeyStroke>) {
          return "key " + keyName(a);
        } else if constexpr (std::is_same_v<Action, platform::headless::PointerMove>) {
          return "move " + std::to_string(a.x) + " " + std::to_string(a.y);
        } else if constexpr (std::is_same_v<Action, platform::headless::ButtonChange>) {
          return std::string(a.down ? "press " : "release ") +
                 (a.button == platform::kLeftButton ? "left" : "right");
        } else {
          return "dump " + a.path;
        }
      },
      action);
}

SoakFrontEnd::SoakFrontEnd(RandomInput& random, WaitObserver& observer, long inputs)
    : random_(random), observer_(observer), inputsLeft_(inputs) {}

// Script times are relative: a wait line holds the gap since the last recorded event. Events at
// 2000000 and 2500000 are parted by "wait 0.500000", and a second event at the same moment gets no
// wait line.
void SoakFrontEnd::record(std::int64_t timeUs, const std::string& line) {
  if (timeUs > scriptNowUs_) {
    script_ << "wait " << secondsText(timeUs - scriptNowUs_) << '\n';
    scriptNowUs_ = timeUs;
  }
  script_ << line << '\n';
}

// As the headless player applies a script event: keys through the keyboard trap, the pointer
// and the buttons on the mouse's side of the driver.
void SoakFrontEnd::apply(platform::Pc& pc, const ScriptEvent& event) {
  // Written down before it is delivered, so the script still holds the event if delivering it
  // throws.
  record(event.timeUs, scriptLine(event.action));
  if (const auto* stroke = std::get_if<platform::KeyStroke>(&event.action)) {
    ++keysSinceWait_;
    pc.pressKey(*stroke);
  } else if (const auto* move = std::get_if<platform::headless::PointerMove>(&event.action)) {
    pc.mouse().hostMoveTo(move->x, move->y);
  } else if (const auto* change = std::get_if<platform::headless::ButtonChange>(&event.action)) {
    const std::uint16_t held = pc.mouse().hostButtons();
    // The mouse takes the whole set of held buttons, so one button's bit is set or cleared and the
    // other keeps its state.
    pc.mouse().hostSetButtons(change->down ? held | change->button : held & ~change->button);
  }
}

// Relies on pending_ being in time order, since only the front is looked at. Events later than
// untilUs stay queued for a later call.
void SoakFrontEnd::applyDue(platform::Pc& pc, std::int64_t untilUs) {
  while (!pending_.empty() && pending_.front().timeUs <= untilUs) {
    const std::int64_t dueUs = pending_.front().timeUs;
    if (dueUs > pc.nowUs()) {
      pc.advanceTo(dueUs);  // the clock event may run on the way
      continue;
    }
    const ScriptEvent event = pending_.front();
    // Taken off the queue before it is applied, so an event can't be delivered twice if applying
    // it throws.
    pending_.pop_front();
    apply(pc, event);
  }
}

void SoakFrontEnd::letTimePass(platform::Pc& pc, platform::TimeToPay time) {
  // The target is fixed before any event is applied, so time that passes while events are
  // delivered counts towards it. A negative time counts as zero.
  const std::int64_t targetUs = pc.nowUs() + std::max<std::int64_t>(time.us, 0);
  applyDue(pc, targetUs);
  if (targetUs > pc.nowUs()) pc.advanceTo(targetUs);
  if (pc.nowUs() - lastWaitUs_ > kLongestStretchUs) {
    observer_.failed("the program read its input for 10 minutes without waiting for any");
    pc.endProgram(kStoppedAsHung);
  }
}

void SoakFrontEnd::waitForInput(platform::Pc& pc) {
  lastWaitUs_ = pc.nowUs();
  // One key since the last wait is the ordinary answer to it. A second one, or one still in the
  // keyboard buffer, may have carried the program past a screen that was never seen at a wait.
  const InputContext context = observer_.atWait(pc, keysSinceWait_ > 1 || !pc.keyboard().empty());
  keysSinceWait_ = 0;
  if (pending_.empty()) {
    std::vector<ScriptEvent> events;
    if (inputsLeft_ > 0 && pc.nowUs() < kLongestRunUs) {
      const int used = random_.nextAction(context, pc.nowUs(), events);
      inputsLeft_ -= used;
      inputsUsed_ += used;
    } else if (!ending_) {
      // F12 ends every run that has used its inputs, after a pause that lets it settle.
      ending_ = true;
      events.push_back(ScriptEvent{pc.nowUs() + 500000, 0, platform::kF12Stroke});
    } else {
      // Reached only when the queue is empty again after F12 was delivered, yet the program is
      // still waiting.
      observer_.failed("F12 did not end the program");
      pc.endProgram(kStoppedAsHung);
    }
    pending_.insert(pending_.end(), events.begin(), events.end());
  }
  // front() needs a filled queue, so nextAction must add at least one event. Time runs only to the
  // first event; later ones are delivered while the program reads on or at its next wait. An
  // overdue event is applied at the present time.
  applyDue(pc, std::max(pc.nowUs(), pending_.front().timeUs));
  lastWaitUs_ = pc.nowUs();  // a pause is waited out here, not read through
}

void SoakFrontEnd::beep(const platform::Beep& /*beep*/) {
  observer_.beeped();
}

}  // namespace robustness

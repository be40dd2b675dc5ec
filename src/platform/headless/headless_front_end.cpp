// The headless front end: plays an input script on the virtual PC in virtual time.
#include "platform/headless/headless_front_end.h"

#include <algorithm>
#include <type_traits>

#include "platform/pc.h"
#include "platform/picture_file.h"
#include "platform/records_file.h"

namespace platform::headless {
namespace {

// Once the script is over, a read that finds no key and the pointer as the read before found
// it has nothing to read. With a button held the game is polling for a release that never
// comes: the run ends at the second such read in a row (the first lets the game see a change
// that came during a keyboard read just before). With no button held the game's waits come to
// waitForInput, which ends the run; the reads in the middle of an action (the hit tests after
// the script's last key) must not end it, so only a long run of them does, as a guard.
constexpr int kUnchangedReadsWithButtonHeld = 2;
constexpr int kUnchangedReadsWithNothingHeld = 1000;

MouseState hostState(const Pc& pc) {
  return MouseState{pc.mouse().hostButtons(), pc.mouse().positionX(), pc.mouse().positionY()};
}

}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(Script script) : script_(std::move(script)) {}

void HeadlessFrontEnd::apply(Pc& pc, const ScriptEvent& event) {
  std::visit(
      [&pc](const auto& action) {
        using Action = std::decay_t<decltype(action)>;
        if constexpr (std::is_same_v<Action, KeyStroke>) {
          pc.pressKey(action);
        } else if constexpr (std::is_same_v<Action, PointerMove>) {
          pc.mouse().hostMoveTo(action.x, action.y);
        } else if constexpr (std::is_same_v<Action, ButtonChange>) {
          const std::uint16_t held = pc.mouse().hostButtons();
          pc.mouse().hostSetButtons(action.down ? held | action.button : held & ~action.button);
        } else {
          const std::optional<std::string> error = action.format == DumpFormat::Pgm
                                                       ? writePgm(action.path, pc.display())
                                                       : writePng(action.path, pc.display());
          if (error) {
            // A run that was asked for a picture and cannot make it has failed.
            pc.reportError("dump: " + *error);
            pc.endProgram(exit_status::CannotRun);
          }
        }
      },
      event.action);
}

std::optional<std::int64_t> HeadlessFrontEnd::nextEventUs() const {
  if (scriptDone()) return std::nullopt;
  return script_.events[next_].timeUs;
}

std::optional<std::int64_t> HeadlessFrontEnd::nextEventAfter(std::int64_t us) const {
  for (std::size_t i = next_; i < script_.events.size(); ++i) {
    if (script_.events[i].timeUs > us) return script_.events[i].timeUs;
  }
  return std::nullopt;
}

std::int64_t HeadlessFrontEnd::lengthUs() const {
  return script_.events.empty() ? 0 : script_.events.back().timeUs;
}

void HeadlessFrontEnd::applyDue(Pc& pc, std::int64_t untilUs) {
  while (true) {
    const bool eventDue = next_ < script_.events.size() && script_.events[next_].timeUs <= untilUs;
    // An observation comes after the events of its own time, before those of later times.
    const std::optional<std::int64_t> lookUs =
        observer_ ? observer_->nextObservationUs() : std::nullopt;
    const bool lookDue =
        lookUs && *lookUs <= untilUs && (!eventDue || *lookUs < script_.events[next_].timeUs);
    if (!eventDue && !lookDue) return;
    const std::int64_t dueUs = lookDue ? *lookUs : script_.events[next_].timeUs;
    if (dueUs > pc.nowUs()) {
      // The clock event may run on the way; whatever it does, the event is looked at again.
      pc.advanceTo(dueUs);
      continue;
    }
    if (lookDue) {
      observer_->observe(pc);
    } else {
      apply(pc, script_.events[next_++]);
    }
  }
}

void HeadlessFrontEnd::countUnchangedRead(Pc& pc, bool scriptWasDone) {
  const MouseState now = hostState(pc);
  // Keys the game leaves in the buffer while it polls the pointer (a release wait) change
  // nothing either: only a key it takes out counts as something read.
  const std::size_t keysWaiting = pc.keyboard().size();
  const bool unchanged = scriptWasDone && keysWaiting == lastKeysWaiting_ && now == lastRead_;
  lastRead_ = now;
  lastKeysWaiting_ = keysWaiting;
  unchangedReads_ = unchanged ? unchangedReads_ + 1 : 0;
  const int limit =
      now.buttons != 0 ? kUnchangedReadsWithButtonHeld : kUnchangedReadsWithNothingHeld;
  if (unchangedReads_ >= limit) pc.endProgram(exit_status::ScriptRanOut);
}

void HeadlessFrontEnd::letTimePass(Pc& pc, TimeToPay time) {
  const bool scriptWasDone = scriptDone();
  const std::int64_t targetUs = pc.nowUs() + std::max<std::int64_t>(time.us, 0);
  applyDue(pc, targetUs);
  if (targetUs > pc.nowUs()) pc.advanceTo(targetUs);
  if (time.reason == TimeToPay::Reason::Read) countUnchangedRead(pc, scriptWasDone);
}

void HeadlessFrontEnd::waitForInput(Pc& pc) {
  if (scriptDone()) pc.endProgram(exit_status::ScriptRanOut);
  applyDue(pc, std::max(pc.nowUs(), script_.events[next_].timeUs));
}

void HeadlessFrontEnd::gameEnded(Pc& pc, const GameResult& result) {
  if (recordsFile_) keepGameRecord(pc, *recordsFile_, result);
}

}  // namespace platform::headless

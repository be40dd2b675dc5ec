// The headless front end: plays an input script on the virtual PC in virtual time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/front_end.h"
#include "platform/headless/script.h"
#include "platform/mouse_driver.h"

namespace platform::headless {

// Looks at the PC at times of its own, as the script's events are applied: at each of its
// times, once PC time has reached it (the clock event run) and after the events due by then.
class TimeObserver {
 public:
  virtual ~TimeObserver() = default;
  // The next PC time to look at; none: no more.
  virtual std::optional<std::int64_t> nextObservationUs() const = 0;
  // PC time stands at that time now; the next one must lie after it.
  virtual void observe(Pc& pc) = 0;
};

// Every script event takes effect when PC time reaches its script time; nothing here ever
// looks at the host's clock, so a run is the same on every machine.
class HeadlessFrontEnd : public FrontEnd {
 public:
  // A dump that cannot be written is reported through the PC's error sink.
  explicit HeadlessFrontEnd(Script script);

  void letTimePass(Pc& pc, TimeToPay time) override;
  void waitForInput(Pc& pc) override;
  // A game won or lost goes into the records file, when one is named (--records-file).
  void gameEnded(Pc& pc, const GameResult& result) override;
  void keepRecordsIn(std::filesystem::path path) { recordsFile_ = std::move(path); }

  bool scriptDone() const { return next_ == script_.events.size(); }
  // The script time of the next event still to come; none: no more.
  std::optional<std::int64_t> nextEventUs() const;
  // The script time of the first event still to come that stands after `us`; none: no more.
  std::optional<std::int64_t> nextEventAfter(std::int64_t us) const;
  // The script time of its last event (0 for an empty script).
  std::int64_t lengthUs() const;
  // Looks at the PC at the observer's times as well (none: no more).
  void setObserver(TimeObserver* observer) { observer_ = observer; }

 private:
  void applyDue(Pc& pc, std::int64_t untilUs);
  void apply(Pc& pc, const ScriptEvent& event);
  void countUnchangedRead(Pc& pc, bool scriptWasDone);

  Script script_;
  std::optional<std::filesystem::path> recordsFile_;
  TimeObserver* observer_ = nullptr;
  std::size_t next_ = 0;
  MouseState lastRead_{};
  std::size_t lastKeysWaiting_ = 0;
  int unchangedReads_ = 0;
};

}  // namespace platform::headless

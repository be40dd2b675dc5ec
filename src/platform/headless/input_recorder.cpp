// The input recorder: the input a front end hands the PC, written down as a replay script.
#include "platform/headless/input_recorder.h"

#include <algorithm>
#include <array>

#include "platform/headless/script.h"
#include "platform/mouse_driver.h"
#include "platform/pc.h"

namespace platform::headless {
namespace {

constexpr std::string_view kStandIn = "Tab";

// The keys that came into the buffer during a call: the buffer is only ever added to while a
// front end has the PC, so they are the last `count` strokes waiting.
std::vector<KeyStroke> lastKeys(KeyboardBuffer& keyboard, std::size_t count) {
  std::vector<KeyStroke> waiting;
  while (const std::optional<KeyStroke> stroke = keyboard.pop()) waiting.push_back(*stroke);
  for (const KeyStroke stroke : waiting) keyboard.push(stroke);
  count = std::min(count, waiting.size());
  return {waiting.end() - static_cast<std::ptrdiff_t>(count), waiting.end()};
}

}  // namespace

std::string scriptKeyName(KeyStroke stroke) {
  const char c = static_cast<char>(stroke.character);
  if (c > ' ' && c <= '~') return std::string(1, c);
  for (const std::string_view name : keyNames()) {
    if (keyNamed(name) == stroke) return std::string(name);
  }
  // The game reads an ordinary key by its character alone.
  if (stroke.character != 0) {
    for (const std::string_view name : keyNames()) {
      if (keyNamed(name)->character == stroke.character) return std::string(name);
    }
  }
  return std::string(kStandIn);
}

std::string scriptSeconds(std::int64_t us) {
  constexpr std::int64_t kPerSecond = 1000000;
  std::string text = std::to_string(us / kPerSecond);
  std::int64_t fraction = us % kPerSecond;
  if (fraction == 0) return text;
  std::string digits = std::to_string(fraction);
  digits.insert(0, 6 - digits.size(), '0');
  digits.erase(digits.find_last_not_of('0') + 1);
  return text + "." + digits;
}

InputRecorder::InputRecorder(FrontEnd& inner, std::ostream& out, std::string_view header)
    : inner_(inner), out_(out) {
  out_ << header << std::flush;
}

InputRecorder::Observed InputRecorder::observe(const Pc& pc) {
  return Observed{pc.keyboard().size(), pc.mouse().positionX(), pc.mouse().positionY(),
                  pc.mouse().hostButtons()};
}

std::vector<std::string> InputRecorder::inputSince(const Observed& before, Pc& pc) {
  const Observed after = observe(pc);
  std::vector<std::string> lines;
  if (after.x != before.x || after.y != before.y)
    lines.push_back("move " + std::to_string(after.x) + " " + std::to_string(after.y));
  for (const auto& [bit, name] :
       {std::pair{kLeftButton, "left"}, std::pair{kRightButton, "right"}}) {
    if ((after.buttons & bit) != (before.buttons & bit))
      lines.push_back(std::string((after.buttons & bit) ? "press " : "release ") + name);
  }
  if (after.keyCount > before.keyCount) {
    for (const KeyStroke stroke : lastKeys(pc.keyboard(), after.keyCount - before.keyCount))
      lines.push_back("key " + scriptKeyName(stroke));
  }
  return lines;
}

void InputRecorder::writeAt(std::int64_t scriptUs, const std::vector<std::string>& lines) {
  if (scriptUs > writtenUs_) {
    out_ << "wait " << scriptSeconds(scriptUs - writtenUs_) << '\n';
    writtenUs_ = scriptUs;
  }
  for (const std::string& line : lines) out_ << line << '\n';
  out_.flush();
}

// The quiet wait turned out to matter: the replay must end its wait where the window did.
void InputRecorder::keepQuietWake() {
  if (!quietWake_) return;
  writeAt(quietWake_->atUs,
          {"move " + std::to_string(quietWake_->x) + " " + std::to_string(quietWake_->y)});
  quietWake_.reset();
}

// The headless player hands a read what is due within its span (now, now + us]; a read of no
// length has no span, so its input goes with the next call.
void InputRecorder::afterRead(std::int64_t us, std::vector<std::string> lines) {
  carried_.insert(carried_.end(), lines.begin(), lines.end());
  if (us <= 0) return;
  if (!carried_.empty()) {
    keepQuietWake();
    writeAt(scriptUs_ + 1, carried_);
    carried_.clear();
  }
  scriptUs_ += us;
}

void InputRecorder::afterWait(const Pc& pc, std::vector<std::string> lines) {
  carried_.insert(carried_.end(), lines.begin(), lines.end());
  // Any time after the replay began to wait will do; the window's keeps the waits real. (Reads
  // after a quiet wait saw nothing: the replay does not make them and is still waiting.)
  const std::int64_t atUs = std::max(scriptUs_ + 1, pc.nowUs());
  scriptUs_ = atUs;
  if (carried_.empty()) {
    quietWake_ = QuietWake{atUs, pc.mouse().positionX(), pc.mouse().positionY()};
    return;
  }
  quietWake_.reset();
  writeAt(atUs, carried_);
  carried_.clear();
}

void InputRecorder::letTimePass(Pc& pc, TimeToPay time) {
  const std::int64_t us = time.us;
  const Observed before = observe(pc);
  try {
    inner_.letTimePass(pc, time);
  } catch (const ProgramEnd& end) {
    // The window was closed in the middle of the read: that read ends the replay too.
    std::vector<std::string> lines = inputSince(before, pc);
    if (end.status == exit_status::Ended) lines.push_back("key F12");
    afterRead(std::max<std::int64_t>(us, 1), std::move(lines));
    endWritten_ = true;
    throw;
  }
  afterRead(us, inputSince(before, pc));
}

void InputRecorder::waitForInput(Pc& pc) {
  const Observed before = observe(pc);
  try {
    inner_.waitForInput(pc);
  } catch (const ProgramEnd& end) {
    std::vector<std::string> lines = inputSince(before, pc);
    if (end.status == exit_status::Ended) lines.push_back("key F12");
    afterWait(pc, std::move(lines));
    endWritten_ = true;
    throw;
  }
  afterWait(pc, inputSince(before, pc));
}

void InputRecorder::beep(const Beep& beep) {
  keepQuietWake();
  inner_.beep(beep);
}

void InputRecorder::programEnding(Pc& pc, const ProgramEnd& end) {
  if (!endWritten_ && end.status == exit_status::Ended) {
    // F12 (the key the PC keeps to itself) or the game's own end after its last read: a
    // `key F12` just after the last read ends the first and is never reached by the second.
    quietWake_.reset();
    carried_.push_back("key F12");
    writeAt(scriptUs_ + 1, carried_);
    carried_.clear();
    endWritten_ = true;
  }
  out_.flush();
  inner_.programEnding(pc, end);
}

}  // namespace platform::headless

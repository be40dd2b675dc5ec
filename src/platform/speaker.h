// The PC speaker: one tone of a frequency and a length.
#pragma once

namespace platform {

struct Beep {
  int frequencyHz;
  int durationMs;
};

}  // namespace platform

// The PC speaker through SDL audio: each beep a square wave, queued to the sound device.
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/speaker.h"

namespace platform::sdl {

// One beep as signed 16-bit mono samples: a square wave of its frequency and length.
std::vector<std::int16_t> squareWave(const Beep& beep, int sampleRate, std::int16_t amplitude);

// The sound device is opened at the first beep and closed again once it has played out, so
// a game that is not beeping has no sound thread waking it. Without a device the game plays on
// silently.
class SpeakerSound {
 public:
  SpeakerSound() = default;
  SpeakerSound(const SpeakerSound&) = delete;
  SpeakerSound& operator=(const SpeakerSound&) = delete;
  ~SpeakerSound();

  void play(const Beep& beep);
  // Closes the device once what was queued has played out (checked against `nowMs`,
  // SDL_GetTicks64); until then, the time to call again.
  std::optional<std::uint64_t> closeWhenPlayed(std::uint64_t nowMs);

 private:
  bool open();
  void close();

  SDL_AudioDeviceID device_ = 0;
  int sampleRate_ = 0;
  std::uint64_t playedOutAtMs_ = 0;
  bool unavailable_ = false;  // no device could be opened: never try again
};

}  // namespace platform::sdl

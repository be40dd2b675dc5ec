// The PC speaker through SDL audio: each beep a square wave, queued to the sound device.
#include "platform/sdl/speaker_sound.h"

#include <SDL.h>
#include <dlfcn.h>

namespace platform::sdl {
namespace {

constexpr std::int16_t kAmplitude = 6000;  // a speaker's beep, not a blast
// The device's own buffer still plays after the queue is empty.
constexpr std::uint64_t kPlayOutMarginMs = 150;

// ALSA writes its own complaints to standard error when it finds no sound card; a game without
// sound just plays silently. SDL loads the same library by the same name, so a handler set on
// it here stays in force for SDL's use of it.
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
  using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetErrorHandler = int (*)(ErrorHandler);
  static void* const alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept open
  if (!alsa) return;
  if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(ignoreAlsaError);
}

}  // namespace

std::vector<std::int16_t> squareWave(const Beep& beep, int sampleRate, std::int16_t amplitude) {
  if (beep.durationMs <= 0 || sampleRate <= 0) return {};
  const std::int64_t count = std::int64_t{beep.durationMs} * sampleRate / 1000;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count), 0);
  if (beep.frequencyHz <= 0) return samples;  // silence of the beep's length
  for (std::int64_t i = 0; i < count; ++i) {
    // High for the first half of each period, low for the second.
    const std::int64_t phase = (2 * i * beep.frequencyHz / sampleRate) % 2;
    samples[static_cast<std::size_t>(i)] =
        phase == 0 ? amplitude : static_cast<std::int16_t>(-amplitude);
  }
  return samples;
}

SpeakerSound::~SpeakerSound() {
  close();
  if (SDL_WasInit(SDL_INIT_AUDIO) != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SpeakerSound::open() {
  if (device_ != 0) return true;
  if (unavailable_) return false;
  silenceAlsa();
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    unavailable_ = true;
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 1024;
  SDL_AudioSpec obtained{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    unavailable_ = true;
    return false;
  }
  sampleRate_ = obtained.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SpeakerSound::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void SpeakerSound::play(const Beep& beep) {
  if (!open()) return;
  const std::vector<std::int16_t> samples = squareWave(beep, sampleRate_, kAmplitude);
  if (samples.empty()) return;
  const std::uint64_t queuedMs = std::uint64_t{SDL_GetQueuedAudioSize(device_)} * 1000 /
                                 sizeof(std::int16_t) / static_cast<std::uint64_t>(sampleRate_);
  SDL_QueueAudio(device_, samples.data(),
                 static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  playedOutAtMs_ =
      SDL_GetTicks64() + queuedMs + static_cast<std::uint64_t>(beep.durationMs) + kPlayOutMarginMs;
}

std::optional<std::uint64_t> SpeakerSound::closeWhenPlayed(std::uint64_t nowMs) {
  if (device_ == 0) return std::nullopt;
  if (nowMs < playedOutAtMs_) return playedOutAtMs_;
  close();
  return std::nullopt;
}

}  // namespace platform::sdl

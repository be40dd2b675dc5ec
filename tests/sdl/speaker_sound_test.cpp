// The beep's square wave.
#include "platform/sdl/speaker_sound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace platform::sdl {
namespace {

TEST(SpeakerSound, BeepIsASquareWaveOfItsFrequencyAndLength) {
  const std::vector<std::int16_t> wave = squareWave(Beep{800, 250}, 48000, 1000);
  ASSERT_EQ(wave.size(), 12000u);  // a quarter of a second
  // 800 Hz at 48 kHz: 60 samples a period, 30 high then 30 low.
  for (std::size_t i = 0; i < wave.size(); ++i) {
    ASSERT_EQ(wave[i], (i % 60) < 30 ? 1000 : -1000) << i;
  }
  EXPECT_TRUE(squareWave(Beep{800, 0}, 48000, 1000).empty());
  EXPECT_TRUE(squareWave(Beep{800, -5}, 48000, 1000).empty());
  const std::vector<std::int16_t> silent = squareWave(Beep{0, 10}, 44100, 1000);
  EXPECT_EQ(silent.size(), 441u);
  for (std::int16_t sample : silent) EXPECT_EQ(sample, 0);
}

// No sound device: the beep is silence, and nothing is written on standard error (ALSA's own
// complaints included).
TEST(SpeakerSound, WithoutADeviceNothingIsPrinted) {
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  setenv("AUDIODEV", "karnolith-no-such-device", 1);
  testing::internal::CaptureStderr();
  {
    SpeakerSound sound;
    sound.play(Beep{800, 250});
    sound.play(Beep{800, 250});
    EXPECT_FALSE(sound.closeWhenPlayed(SDL_GetTicks64()));  // nothing is playing
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("AUDIODEV");
}

}  // namespace
}  // namespace platform::sdl

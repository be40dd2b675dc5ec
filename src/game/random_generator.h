// The game's one uniform random generator: SplitMix64, a double in [0, 1) from 53 bits, so
// one seed gives the same boards with every compiler and on every machine.
#pragma once

#include <cstdint>

namespace game {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 0) : state_(seed) {}
  void seed(std::uint64_t seed) { state_ = seed; }
  std::uint64_t nextBits() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // 0 <= r < 1
  double next() { return static_cast<double>(nextBits() >> 11) * 0x1.0p-53; }

 private:
  std::uint64_t state_;
};

}  // namespace game

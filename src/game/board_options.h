// The five options of the opening screen, from which every new board is made.
#pragma once

#include <cstdint>

namespace game {

struct BoardOptions {
  std::int16_t rows = 14;
  std::int16_t columns = 16;
  std::int16_t mineCount = 35;
  std::int16_t goldCount = 10;
  std::int16_t backgroundColor = 10;
  friend constexpr bool operator==(const BoardOptions&, const BoardOptions&) = default;
};

}  // namespace game

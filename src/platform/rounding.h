// Division rounded to the nearest whole number, an exact half going to the even neighbour.
#pragma once

namespace platform {

constexpr int divideRoundHalfEven(int numerator, int denominator) {
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  int quotient = numerator / denominator;
  int remainder = numerator % denominator;
  if (remainder < 0) {  // floor division
    remainder += denominator;
    --quotient;
  }
  const int twice = 2 * remainder;
  if (twice > denominator || (twice == denominator && (quotient % 2 != 0))) ++quotient;
  return quotient;
}

static_assert(divideRoundHalfEven(31, 2) == 16);
static_assert(divideRoundHalfEven(33, 2) == 16);
static_assert(divideRoundHalfEven(447, 2) == 224);
static_assert(divideRoundHalfEven(-3, 2) == -2);
static_assert(divideRoundHalfEven(-1, 2) == 0);

}  // namespace platform

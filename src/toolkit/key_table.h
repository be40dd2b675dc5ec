// One screen's keys as a table: a row a key code, and what that key means to the screen. A
// letter matches in either case, so a binding is one row.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace toolkit {

template <typename Meaning>
struct KeyBinding {
  std::string_view key;  // a key code as the input waits deliver it (key_codes.h)
  Meaning meaning;
};

// An ordinary key of one letter is the same key in either case; any other key code (a digit,
// an extended key, a click) only as it is.
constexpr bool sameKey(std::string_view bound, std::string_view key) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  if (bound.size() != 1 || key.size() != 1) return bound == key;
  return lower(bound[0]) == lower(key[0]);
}

// The meaning of the first row that binds `key`, or none.
template <typename Meaning, std::size_t N>
constexpr std::optional<Meaning> meaningOf(const KeyBinding<Meaning> (&table)[N],
                                           std::string_view key) {
  for (const KeyBinding<Meaning>& binding : table) {
    if (sameKey(binding.key, key)) return binding.meaning;
  }
  return std::nullopt;
}

}  // namespace toolkit

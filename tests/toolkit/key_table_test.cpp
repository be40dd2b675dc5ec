// The key tables: a letter is one key in either case; every other key code only as it is.
#include "toolkit/key_table.h"

#include <gtest/gtest.h>

#include "toolkit/key_codes.h"

namespace toolkit {
namespace {

enum class Meaning { Save, Home, Six };

constexpr KeyBinding<Meaning> kTable[] = {
    {"s", Meaning::Save},
    {KeyHome, Meaning::Home},  // character 0 and scan code 47h, which is "G"
    {"6", Meaning::Six},
};

TEST(KeyTable, ALetterMatchesInEitherCaseAndNothingElseIsFolded) {
  struct Case {
    std::string_view key;
    std::optional<Meaning> meaning;
  };
  const Case cases[] = {
      {"s", Meaning::Save},
      {"S", Meaning::Save},
      {KeyHome, Meaning::Home},
      {std::string_view("\0g", 2), std::nullopt},  // another extended key, not Home
      {"G", std::nullopt},
      {"6", Meaning::Six},
      {"\x16", std::nullopt},  // Ctrl+V: a case bit set blindly would make it "6"
      {"ss", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(meaningOf(kTable, c.key), c.meaning) << testing::PrintToString(std::string(c.key));
  }
}

}  // namespace
}  // namespace toolkit

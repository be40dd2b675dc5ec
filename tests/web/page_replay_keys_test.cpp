// The keys of a replay's viewer in the page.
#include "platform/web/page_replay_keys.h"

#include <gtest/gtest.h>

namespace platform::web {
namespace {

// Runs a table of key presses through replayControlForDomKey, where the typed character counts
// more than the key's place: "+" means Faster from Equal, NumpadAdd and BracketRight alike.
TEST(PageReplayKeys, EachKeyAsksTheReplayOneThing) {
  using C = ReplayControl;
  struct Case {
    DomKey key;
    // Empty where the replay has no use for the key, as for p or for + with Ctrl.
    std::optional<ReplayControl> control;
  };
  const std::vector<Case> cases{
      {{" ", "Space"}, C::PauseOrGoOn},
      {{"ArrowRight", "ArrowRight"}, C::StepToNextInput},
      {{"+", "Equal", true}, C::Faster},
      {{"=", "Equal"}, C::Faster},
      {{"+", "NumpadAdd"}, C::Faster},
      {{"-", "Minus"}, C::Slower},
      {{"Home", "Home"}, C::StartAgain},
      {{"Escape", "Escape"}, C::Leave},
      {{"F12", "F12"}, C::Leave},
      {{"p", "KeyP"}, std::nullopt},
      {{"+", "Equal", true, true}, std::nullopt},                          // Ctrl++ zooms the page
      {{"+", "BracketRight", false, true, true, false, true}, C::Faster},  // AltGr types it
  };
  for (const Case& c : cases) EXPECT_EQ(replayControlForDomKey(c.key), c.control) << c.key.key;
}

}  // namespace
}  // namespace platform::web

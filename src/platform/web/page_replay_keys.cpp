// The page's keys while a recording is watched there: what each asks of the replay.
#include "platform/web/page_replay_keys.h"

#include <array>
#include <string_view>
#include <utility>

namespace platform::web {

std::optional<ReplayControl> replayControlForDomKey(const DomKey& key) {
  if ((key.ctrl || key.alt || key.meta) && !key.altGraph) return std::nullopt;
  using C = ReplayControl;
  static constexpr std::array<std::pair<std::string_view, ReplayControl>, 8> kKeys{{
      {" ", C::PauseOrGoOn},
      {"ArrowRight", C::StepToNextInput},
      {"+", C::Faster},
      {"=", C::Faster},
      {"-", C::Slower},
      {"Home", C::StartAgain},
      {"Escape", C::Leave},
      {"F12", C::Leave},
  }};
  for (const auto& [known, control] : kKeys) {
    if (known == key.key) return control;
  }
  return std::nullopt;
}

}  // namespace platform::web

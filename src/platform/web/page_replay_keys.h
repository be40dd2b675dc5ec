// The page's keys while a recording is watched there: what each asks of the replay.
#pragma once

#include <optional>

#include "platform/replay_host.h"
#include "platform/web/dom_key_mapping.h"

namespace platform::web {

// As in the window: Space pauses and goes on, Right steps to the next input, + (or =) and -
// change the speed, Home starts again, Esc and F12 leave. Ctrl, Alt and Meta combinations are
// the browser's.
std::optional<ReplayControl> replayControlForDomKey(const DomKey& key);

}  // namespace platform::web

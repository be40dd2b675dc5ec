// The page as the place a recording is watched: the viewer's keys from the page's queue, the
// pictures on its canvas, its beep, and the status where the page shows it.
#pragma once

#include <functional>
#include <memory>

#include "platform/replay_host.h"

namespace platform::web {

// The status goes to the page's Module.page.replayStatus(text) when it has one (an empty text
// once the replay is over), else to the document's title, which it restores at the end. The
// replay is left as by Esc once `leaveNow` answers true (the page asked for another one).
std::unique_ptr<ReplayHost> makePageReplayHost(std::function<bool()> leaveNow = {});

}  // namespace platform::web

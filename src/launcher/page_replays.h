// The page's replays (the browser's build only): the session's input kept as a recording, a
// recording made into an animated GIF, and a recording dropped on the page watched in the
// game's place. The page reaches them through the entry points of page_replays.cpp.
#pragma once

#include <memory>
#include <string_view>

#include "launcher/command_line.h"
#include "platform/front_end.h"

namespace launcher {

// The session's recording, in the page program's own (memory) file system.
inline constexpr std::string_view kPageRecordingName = "karnolith-replay.txt";

// Runs the page's sessions, each by `launch` with its input recorded (kPageRecordingName);
// when the page asked to watch a recording, the session ends, the recording is watched, and a
// new session begins once the viewer leaves it. Returns the last session's exit status.
int playInThePage(LaunchOptions options, int (*launch)(LaunchOptions));

// The page's front end, which ends the session (as F12 does, without telling the page that the
// program ended) once the page asks to watch a recording.
std::unique_ptr<platform::FrontEnd> watchableInThePage(std::unique_ptr<platform::FrontEnd> page);

}  // namespace launcher

// What every drawing and input operation of the toolkit works on: the PC, the adapter
// profile in force and whether the mouse is in use.
#pragma once

#include "platform/pc.h"
#include "platform/video_mode.h"

namespace toolkit {

struct Screen {
  platform::Pc& pc;
  platform::Adapter adapter = platform::Adapter::Vga;
  // False when there is no driver or the command line refused the mouse: then every pointer
  // operation behaves as with no driver.
  bool mousePresent = true;

  platform::DisplayAdapter& display() { return pc.display(); }
  bool isCga() const { return adapter == platform::Adapter::Cga; }
};

}  // namespace toolkit

// What every drawing and input operation of the toolkit works on: the PC, the adapter
// profile in force and whether the mouse is in use.
#pragma once

#include "platform/pc.h"
#include "platform/video_mode.h"
#include "toolkit/adapter_profile.h"

namespace toolkit {

struct Screen {
  platform::Pc& pc;
  platform::Adapter adapter = platform::Adapter::Vga;
  // False when there is no driver or the command line refused the mouse: then every pointer
  // operation behaves as with no driver.
  bool mousePresent = true;

  platform::DisplayAdapter& display() const { return pc.display(); }
  const AdapterProfile& profile() const { return adapterProfile(adapter); }
  bool isCga() const { return adapter == platform::Adapter::Cga; }
  // Driver x units per pixel: 2 in CGA, where the driver's x runs 0 to 639 over 320 pixels.
  int driverScaleX() const { return profile().driverScaleX(); }
};

}  // namespace toolkit

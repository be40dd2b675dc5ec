// Button records: the hit test against the pointer in driver coordinates.
#include "toolkit/button_record.h"

#include "toolkit/pointer.h"
#include "toolkit/screen.h"

namespace toolkit {

bool hitTest(const Screen& screen, const ButtonRecord& record) {
  const int scale = screen.driverScaleX();
  const PointerReading pointer = readPointer(screen);
  return record.x1 * scale <= pointer.x && pointer.x <= record.x2 * scale &&
         record.y1 <= pointer.y && pointer.y <= record.y2;
}

}  // namespace toolkit

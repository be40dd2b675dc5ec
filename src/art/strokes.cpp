// Drawing a list of strokes with the display's primitives.
#include "art/strokes.h"

namespace art {

// Draws each stroke in list order at (x, y), so a later stroke covers an earlier one where they
// overlap.
void drawStrokes(platform::DisplayAdapter& display, std::span<const Stroke> strokes, int x, int y) {
  for (const Stroke& s : strokes) {
    switch (s.kind) {
      case StrokeKind::Fill:
        display.fillBox(x + s.a, y + s.b, x + s.c, y + s.d, s.color);
        break;
      case StrokeKind::Outline:
        display.box(x + s.a, y + s.b, x + s.c, y + s.d, s.color);
        break;
      case StrokeKind::Line:
        display.line(x + s.a, y + s.b, x + s.c, y + s.d, s.color);
        break;
      case StrokeKind::Ellipse:
        // Only the centre is shifted by (x, y); c and d are radii.
        display.ellipse(x + s.a, y + s.b, s.c, s.d, s.color);
        break;
      case StrokeKind::Paint:
        // The colour is both fill and border, so an outline in it must come earlier in the list.
        display.paint(x + s.a, y + s.b, s.color, s.color);
        break;
      case StrokeKind::Dot:
        display.setPixel(x + s.a, y + s.b, s.color);
        break;
    }
  }
}

}  // namespace art

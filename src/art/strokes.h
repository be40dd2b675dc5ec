// Pictures as lists of drawing strokes, each placed relative to a square's top-left pixel.
#pragma once

#include <span>

#include "platform/display_adapter.h"

namespace art {

enum class StrokeKind { Fill, Outline, Line, Ellipse, Paint, Dot };

// Fill, Outline and Line: (a, b) to (c, d). Ellipse: centre (a, b), radii c across, d down.
// Paint: from (a, b), bounded by its own colour. Dot: the single pixel (a, b).
struct Stroke {
  StrokeKind kind;
  int a;
  int b;
  int c;
  int d;
  int color;
};

constexpr Stroke fill(int x1, int y1, int x2, int y2, int color) {
  return {StrokeKind::Fill, x1, y1, x2, y2, color};
}
constexpr Stroke outline(int x1, int y1, int x2, int y2, int color) {
  return {StrokeKind::Outline, x1, y1, x2, y2, color};
}
constexpr Stroke line(int x1, int y1, int x2, int y2, int color) {
  return {StrokeKind::Line, x1, y1, x2, y2, color};
}
constexpr Stroke ellipse(int centerX, int centerY, int radiusX, int radiusY, int color) {
  return {StrokeKind::Ellipse, centerX, centerY, radiusX, radiusY, color};
}
constexpr Stroke paint(int x, int y, int color) {
  return {StrokeKind::Paint, x, y, 0, 0, color};
}
constexpr Stroke dot(int x, int y, int color) {
  return {StrokeKind::Dot, x, y, 0, 0, color};
}

// Draws the strokes in order at the square whose top-left pixel is (x, y).
void drawStrokes(platform::DisplayAdapter& display, std::span<const Stroke> strokes, int x, int y);

}  // namespace art

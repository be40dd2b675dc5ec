// The screen as a movie: what the window would show, pointer included, looked at on a grid of
// PC time and handed on as frames of the rectangle that changed, each with how long it stays.
#include "platform/headless/screen_movie.h"

#include <algorithm>
#include <cstring>

#include "platform/display_adapter.h"
#include "platform/host_pump.h"
#include "platform/pc.h"
#include "platform/pixel_index.h"
#include "platform/pointer_arrow.h"

namespace platform::headless {
namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Only the first `attributes` entries, the colours the screen itself can show, are searched. A
// colour missing there is appended and gets an index past them: with 16 attributes holding neither
// black nor white, black becomes 16 and white 17.
std::uint8_t indexOf(std::vector<std::uint32_t>& rgb, std::size_t attributes, std::uint32_t color) {
  const auto shown =
      std::find(rgb.begin(), rgb.begin() + static_cast<std::ptrdiff_t>(attributes), color);
  if (shown != rgb.begin() + static_cast<std::ptrdiff_t>(attributes))
    return static_cast<std::uint8_t>(shown - rgb.begin());
  rgb.push_back(color);
  return static_cast<std::uint8_t>(rgb.size() - 1);
}

// None when nothing of the area lies on the canvas. An area at x = -3, 10 wide, comes back at x =
// 0, 7 wide.
std::optional<Rect> clipped(const Rect& area, Size canvas) {
  const int left = std::max(area.x, 0);
  const int top = std::max(area.y, 0);
  const int right = std::min(area.x + area.width, canvas.width);
  const int bottom = std::min(area.y + area.height, canvas.height);
  if (left >= right || top >= bottom) return std::nullopt;
  return Rect{left, top, right - left, bottom - top};
}

// The first row's length stands for the whole arrow, so no row may be longer: pixels beyond the
// box would be neither compared nor erased.
Rect arrowBox(Point tip, VideoMode mode) {
  const ArrowRows& arrow = arrowFor(mode);
  return Rect{tip.x, tip.y, static_cast<int>(arrow[0].size()), static_cast<int>(arrow.size())};
}

// A screen of another size than the picture is centred in it.
Point offsetOf(VideoMode mode, Size canvas) {
  // The offset is negative when the screen is larger than the canvas; compose then shows its
  // middle. A 640-wide screen on a 320-wide canvas gives -160, so screen columns 160 to 479 are
  // seen.
  return Point{(canvas.width - modeInfo(mode).width) / 2,
               (canvas.height - modeInfo(mode).height) / 2};
}

}  // namespace

MovieColors movieColorsOf(const DisplayAdapter& display) {
  const ColorTable table = display.colorTable();
  const auto attributes = static_cast<std::size_t>(display.info().colors);
  MovieColors colors;
  colors.rgb.assign(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(attributes));
  colors.black = indexOf(colors.rgb, attributes, kBlack);
  colors.white = indexOf(colors.rgb, attributes, kWhite);
  // A GIF colour table holds a power of two of entries, so the list is filled up with black: 18
  // colours become 32.
  std::size_t size = 2;
  while (size < colors.rgb.size()) size *= 2;
  colors.rgb.resize(size, kBlack);
  return colors;
}

// The first graphics screen fixes the canvas size for the whole movie; later modes are centred in
// it. No frame goes to the sink yet: the full picture waits as the pending one until a later look
// or finish tells how long it stayed.
void ScreenMovie::start(const Pc& pc, std::int64_t atUs) {
  const DisplayAdapter& display = pc.display();
  started_ = true;
  mode_ = display.mode();
  canvas_ = Size{display.width(), display.height()};
  offset_ = Point{0, 0};
  colors_ = movieColorsOf(display);
  current_.assign(pixelCount(canvas_.width, canvas_.height), colors_.black);
  compose(display, Rect{0, 0, canvas_.width, canvas_.height});
  if (const std::optional<Point> tip = pointerOnPicture(pc)) pointer_ = *tip;
  drawPointer(mode_, pointer_);
  shown_ = current_;
  pendingArea_ = Rect{0, 0, canvas_.width, canvas_.height};
  pendingColors_ = colors_;
  pendingSinceUs_ = atUs;
  startUs_ = atUs;
  sink_.begin(canvas_, colors_);
}

void ScreenMovie::observe(Pc& pc) {
  const std::int64_t atUs = pc.nowUs();
  // The next grid time strictly after this one, as an observer must give: a look at 2 or at 2.7
  // frame lengths both give 3.
  nextUs_ = (atUs / kMovieFrameUs + 1) * kMovieFrameUs;
  look(pc, atUs);
}

void ScreenMovie::look(Pc& pc, std::int64_t atUs) {
  DisplayAdapter& display = pc.display();
  const std::vector<Rect> damage = display.takeDamage();
  if (finished_) return;
  if (!started_) {
    if (display.info().graphics) start(pc, atUs);
    return;
  }

  MovieColors colors = movieColorsOf(display);
  // New colours can alter the picture while every pixel index stays the same, so comparing indices
  // would miss them. The full canvas is then redrawn and sent without a comparison.
  const bool whole = colors != colors_ || display.mode() != mode_;
  if (whole) {
    mode_ = display.mode();
    offset_ = offsetOf(mode_, canvas_);
    colors_ = std::move(colors);
  }
  std::optional<Point> pointer = pointerOnPicture(pc);
  if (pointer) pointer = Point{pointer->x + offset_.x, pointer->y + offset_.y};
  const std::vector<Rect> areas = whole
                                      ? std::vector<Rect>{Rect{0, 0, canvas_.width, canvas_.height}}
                                      : areasToLookAt(damage, pointer);
  if (areas.empty()) return;

  // All areas are composed before the arrow is drawn, since composing wipes the arrow wherever an
  // area overlaps it.
  for (const Rect& area : areas) compose(display, area);
  pointer_ = pointer;
  drawPointer(mode_, pointer_);
  const std::optional<Rect> changed =
      whole ? std::optional<Rect>(areas.front()) : changedWithin(areas);
  if (!changed) return;
  // A look at the time the waiting frame started (the last one) adds to that frame.
  const bool sameFrame = atUs == pendingSinceUs_;
  // The pending frame's pixels live in shown_, so it must go out before the new ones are copied
  // over them.
  if (!sameFrame) emitPending(atUs);
  for (int y = changed->y; y < changed->y + changed->height; ++y) {
    const std::size_t at = pixelIndex(changed->x, y, canvas_.width);
    std::memcpy(shown_.data() + at, current_.data() + at, static_cast<std::size_t>(changed->width));
  }
  // For a second look at the same time the areas are joined; sending the waiting frame instead
  // would give it a delay of zero.
  pendingArea_ = sameFrame ? unite(pendingArea_, *changed) : *changed;
  pendingColors_ = colors_;
  pendingSinceUs_ = atUs;
}

std::vector<Rect> ScreenMovie::areasToLookAt(const std::vector<Rect>& damage,
                                             std::optional<Point> pointer) const {
  std::vector<Rect> areas;
  for (const Rect& rect : damage) {
    const Rect moved{rect.x + offset_.x, rect.y + offset_.y, rect.width, rect.height};
    if (const std::optional<Rect> area = clipped(moved, canvas_)) areas.push_back(*area);
  }
  // The arrow is no part of the screen's damage. When it moves, appears or goes, its old box is
  // looked at to erase it and its new one to draw it.
  if (pointer == pointer_) return areas;
  for (const std::optional<Point>& tip : {pointer_, pointer}) {
    if (!tip) continue;
    if (const std::optional<Rect> area = clipped(arrowBox(*tip, mode_), canvas_))
      areas.push_back(*area);
  }
  return areas;
}

// Writes the bare screen, without the arrow, into current_. The area must already lie within the
// canvas.
void ScreenMovie::compose(const DisplayAdapter& display, const Rect& area) {
  const int screenWidth = display.width();
  const int screenHeight = display.height();
  // The columns of the area that show the screen; the rest is the black around it.
  const int left = std::clamp(offset_.x, area.x, area.x + area.width);
  // With offset 10, a screen 100 wide and an area of columns 0 to 19, left is 10 and right 20: ten
  // black columns, then screen columns 0 to 9. An area wholly beside the screen gives left ==
  // right and is all black.
  const int right = std::clamp(offset_.x + screenWidth, left, area.x + area.width);
  const std::uint8_t* screen = display.framebuffer().data();
  for (int y = area.y; y < area.y + area.height; ++y) {
    std::uint8_t* row = current_.data() + pixelIndex(0, y, canvas_.width);
    const int screenY = y - offset_.y;
    if (screenY < 0 || screenY >= screenHeight || left == right) {
      std::fill(row + area.x, row + area.x + area.width, colors_.black);
      continue;
    }
    std::fill(row + area.x, row + left, colors_.black);
    std::memcpy(row + left, screen + pixelIndex(left - offset_.x, screenY, screenWidth),
                static_cast<std::size_t>(right - left));
    std::fill(row + right, row + area.x + area.width, colors_.black);
  }
}

void ScreenMovie::drawPointer(VideoMode mode, std::optional<Point> tip) {
  if (!tip) return;
  const ArrowRows& arrow = arrowFor(mode);
  for (int row = 0; row < static_cast<int>(arrow.size()); ++row) {
    const int y = tip->y + row;
    if (y < 0 || y >= canvas_.height) continue;
    const std::string_view line = arrow[static_cast<std::size_t>(row)];
    for (int column = 0; column < static_cast<int>(line.size()); ++column) {
      const int x = tip->x + column;
      const char c = line[static_cast<std::size_t>(column)];
      // A '.' leaves the screen showing through; '#' is black and anything else white. Pixels off
      // the canvas are skipped, as the tip may stand near an edge.
      if (x < 0 || x >= canvas_.width || c == '.') continue;
      current_[pixelIndex(x, y, canvas_.width)] = c == '#' ? colors_.black : colors_.white;
    }
  }
}

// The smallest rectangle around all differing pixels, or none if the areas were redrawn with what
// they already showed.
std::optional<Rect> ScreenMovie::changedWithin(const std::vector<Rect>& areas) const {
  std::optional<Rect> changed;
  for (const Rect& area : areas) {
    for (int y = area.y; y < area.y + area.height; ++y) {
      const std::size_t at = pixelIndex(area.x, y, canvas_.width);
      const std::uint8_t* now = current_.data() + at;
      const std::uint8_t* before = shown_.data() + at;
      const auto width = static_cast<std::size_t>(area.width);
      if (std::memcmp(now, before, width) == 0) continue;
      // The row is known to differ, so both scans stop inside it. In an area at x = 10,
      // differences at offsets 2 and 5 give a span at x = 12, 4 wide.
      std::size_t first = 0;
      while (now[first] == before[first]) ++first;
      std::size_t last = width - 1;
      while (now[last] == before[last]) --last;
      const Rect span{area.x + static_cast<int>(first), y, static_cast<int>(last - first) + 1, 1};
      changed = changed ? unite(*changed, span) : span;
    }
  }
  return changed;
}

void ScreenMovie::emitPending(std::int64_t untilUs) {
  // A longer still is cut to kLongestStillUs, so the movie can be shorter than the PC time it
  // covers.
  const std::int64_t delayUs = std::min(untilUs - pendingSinceUs_, kLongestStillUs);
  sink_.frame(MovieFrame{pendingArea_, shown_.data(), canvas_.width, pendingColors_, delayUs});
}

void ScreenMovie::finish(Pc& pc) {
  if (finished_) return;
  const std::int64_t endUs = pc.nowUs();
  // What changed since the last look is shown from that look's time on.
  if (started_) look(pc, std::max(endUs / kMovieFrameUs * kMovieFrameUs, pendingSinceUs_));
  if (!started_) return;
  finished_ = true;
  // The end is rounded up to the grid, and the last frame stays at least one frame length. Ending
  // at 3.4 frame lengths, the last look counts as at 3 and the movie runs to 4.
  const std::int64_t untilUs = std::max((endUs + kMovieFrameUs - 1) / kMovieFrameUs * kMovieFrameUs,
                                        pendingSinceUs_ + kMovieFrameUs);
  emitPending(untilUs);
  sink_.end();
}

}  // namespace platform::headless

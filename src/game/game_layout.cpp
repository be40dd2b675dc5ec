// The game screen's geometry per adapter profile: the field origin, buttons and counters.
#include "game/game_layout.h"

#include <array>
#include <cstddef>

#include "platform/rounding.h"
#include "toolkit/adapter_profile.h"
#include "toolkit/attributes.h"

namespace game {

namespace {

using namespace toolkit::attribute;

// Every table holds one entry per profile: VGA, EGA, CGA.
template <typename T>
using ByProfile = std::array<T, 3>;

// clang-format off
//                                          VGA  EGA  CGA
constexpr ByProfile<int> kOriginSpan     {{ 641, 641, 321 }};  // X0 = (span - pitch x columns) / 2
// Y0 does not depend on the number of rows: the field is centred across only and grows downwards
// from here, below the buttons and counters.
constexpr ByProfile<int> kOriginY        {{  87,  60,  40 }};
constexpr ByProfile<int> kPitchAcross    {{  19,  19,  10 }};  // pixels
// EGA squares are lower than they are wide, so 14 rows take 14 x 14 = 196 pixels there against 14
// x 19 = 266 in VGA.
constexpr ByProfile<int> kPitchDown      {{  19,  14,  10 }};
constexpr ByProfile<int> kCounterRow     {{   3,   2,   3 }};  // text cells of the values
constexpr ByProfile<int> kFoundColumn    {{   6,   6,   4 }};
constexpr ByProfile<int> kLeftColumn     {{  20,  20,  10 }};
constexpr ByProfile<int> kMinesColumn    {{  54,  54,  29 }};
constexpr ByProfile<int> kTimeColumn     {{  70,  69,  34 }};

using Rectangle = toolkit::ButtonRecord;
using Rectangles = ByProfile<Rectangle>;
//                                    VGA                 EGA                 CGA
constexpr Rectangles kButtonPanel  {{ {264,  9, 385, 73}, {264,  6, 385, 49}, {116,  3, 161, 16} }};
constexpr Rectangles kSave         {{ {272, 16, 323, 39}, {272, 11, 323, 26}, {116,  3, 161, 17} }};
constexpr Rectangles kExit         {{ {326, 16, 377, 39}, {326, 11, 377, 26}, {163,  3, 208, 17} }};
constexpr Rectangles kBoss         {{ {272, 41, 323, 64}, {272, 29, 323, 44}, {116, 19, 161, 33} }};
constexpr Rectangles kHelp         {{ {326, 41, 377, 64}, {326, 29, 377, 44}, {163, 19, 208, 33} }};
constexpr Rectangles kFoundCounter {{ { 33, 25, 126, 54}, { 33, 10, 126, 31}, { 12,  4,  58, 26} }};
constexpr Rectangles kLeftCounter  {{ {145, 25, 230, 54}, {145, 10, 230, 31}, { 68,  4, 105, 26} }};
constexpr Rectangles kMinesCounter {{ {417, 25, 510, 54}, {417, 10, 510, 31}, {212,  4, 257, 26} }};
constexpr Rectangles kTimeCounter  {{ {529, 25, 614, 54}, {529, 10, 614, 31}, {262,  4, 314, 26} }};

// Rectangles that follow the field: the left and top edges from (X0, Y0), the right and
// bottom edges from (X0 + pitch across x columns, Y0 + pitch down x rows).
struct FieldEdges {
  // Offsets are signed and added as they stand: a negative left or top and a positive right or
  // bottom all push the edge outwards. With 16 VGA columns X0 is 168, so the frame runs from 168 -
  // 7 = 161 to 168 + 304 + 5 = 477.
  int left;
  int top;
  int right;
  int bottom;
};
using Edges = ByProfile<FieldEdges>;  // the background is filled in kBgColor
//                                      VGA               EGA               CGA
constexpr Edges kFieldFrame         {{ {-7, -7,  5,  5}, {-7, -6,  5,  4}, {-4, -4,  3,  3} }};
// X0 + pitch x columns is already the first pixel beyond the field, so the -1 on the right and
// bottom ends the fill on the last square's last pixel: 168 + 304 - 1 = 471 for 16 VGA columns.
constexpr Edges kBackground         {{ {-2, -2, -1, -1}, {-2, -2, -1, -1}, {-1, -1, -1, -1} }};
constexpr ByProfile<int> kBgColor   {{      Black,             Black,        Background   }};

// The message panel: its bottom edge lies the given distance above Y0.
struct MessagePanel {
  int left;
  int top;
  int right;
  // Subtracted from Y0, so the panel's bottom lands at 87 - 10 = 77 in VGA, 60 - 10 = 50 in EGA
  // and 40 - 6 = 34 in CGA.
  int aboveY0;
};
using MessagePanels = ByProfile<MessagePanel>;
//                                      VGA                 EGA                 CGA
constexpr MessagePanels kMessagePanel{{ {100, 10, 540, 10}, {100, 10, 540, 10}, {10, 6, 310, 6} }};
// clang-format on

Rectangle rectangle(int x1, int y1, int x2, int y2) {
  // The casts are written out because list initialisation does not allow an int variable to narrow
  // silently.
  return {static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
          static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)};
}

// The far edges come from the square one past the last in each direction: columns and rows count
// from 0, so grid.left(columns) is where the last column ends.
Rectangle aroundField(const FieldEdges& edges, const art::SquareGrid& grid, int rows, int columns) {
  return rectangle(grid.x0 + edges.left, grid.y0 + edges.top, grid.left(columns) + edges.right,
                   grid.top(rows) + edges.bottom);
}

}  // namespace

// The adapter's value is the index into every table here, so its enumerators must keep the order
// VGA, EGA, CGA from 0. The grid has to be filled before the frame, the background and the message
// panel, which are computed from it. The field's edges are fixed for these rows and columns;
// another board size needs a new layout.
GameLayout makeGameLayout(platform::Adapter adapter, int rows, int columns) {
  const auto p = static_cast<std::size_t>(adapter);
  GameLayout layout;
  layout.adapter = adapter;
  layout.rows = rows;
  layout.columns = columns;
  // Centres the field across the screen. For 16 columns VGA gives (641 - 304) / 2 = 168.5, which
  // goes to the even 168; CGA gives (321 - 160) / 2 = 80.5, so 80.
  layout.grid = {.x0 = platform::divideRoundHalfEven(kOriginSpan[p] - kPitchAcross[p] * columns, 2),
                 .y0 = kOriginY[p],
                 .pitchX = kPitchAcross[p],
                 .pitchY = kPitchDown[p]};
  // Only x is scaled. In CGA a square 10 pixels wide is 20 pointer units across but still 10 down,
  // so pointer positions must be compared with the pointer pitches, not with the grid's.
  layout.driverScaleX = toolkit::adapterProfile(adapter).driverScaleX();
  layout.pointerPitchX = layout.grid.pitchX * layout.driverScaleX;
  layout.pointerPitchY = layout.grid.pitchY;

  layout.buttonPanel = kButtonPanel[p];
  layout.save = kSave[p];
  layout.exit = kExit[p];
  layout.boss = kBoss[p];
  layout.help = kHelp[p];
  layout.fieldFrame = aroundField(kFieldFrame[p], layout.grid, rows, columns);
  layout.fieldBackground = aroundField(kBackground[p], layout.grid, rows, columns);
  layout.fieldBackgroundColor = kBgColor[p];
  layout.foundCounter = kFoundCounter[p];
  layout.leftCounter = kLeftCounter[p];
  layout.minesCounter = kMinesCounter[p];
  layout.timeCounter = kTimeCounter[p];
  const MessagePanel& message = kMessagePanel[p];
  layout.messagePanel =
      rectangle(message.left, message.top, message.right, layout.grid.y0 - message.aboveY0);

  layout.foundValue = {kCounterRow[p], kFoundColumn[p]};
  layout.leftValue = {kCounterRow[p], kLeftColumn[p]};
  layout.minesValue = {kCounterRow[p], kMinesColumn[p]};
  layout.timeValue = {kCounterRow[p], kTimeColumn[p]};
  return layout;
}

toolkit::PointerPosition squareCentre(const GameLayout& layout, art::Square square) {
  const int originX = layout.grid.x0 * layout.driverScaleX;
  // Twice the centre is kept as a whole number so that a half is rounded once, at the end. For 16
  // VGA columns, column 0 gives 2 x 168 + 19 = 355, so 177.5 goes to 178; column 1 gives 393, so
  // 196.5 goes to 196. Steps between centres can thus be 18 or 20 units though the pitch is 19.
  const int twiceX = 2 * (originX + layout.pointerPitchX * square.column) + layout.pointerPitchX;
  const int twiceY =
      2 * (layout.grid.y0 + layout.pointerPitchY * square.row) + layout.pointerPitchY;
  return {platform::divideRoundHalfEven(twiceX, 2), platform::divideRoundHalfEven(twiceY, 2)};
}

std::optional<art::Square> squareAtPointer(const GameLayout& layout, toolkit::PointerPosition at) {
  const int originX = layout.grid.x0 * layout.driverScaleX;
  const int originY = layout.grid.y0;
  // The range check must come before the division: integer division drops the fraction towards
  // zero, so a pointer just left of the field would give -1 / 19 = 0 and pass for column 0.
  const bool onField = at.x >= originX &&
                       at.x <= originX + layout.pointerPitchX * layout.columns - 1 &&
                       at.y >= originY && at.y <= originY + layout.pointerPitchY * layout.rows - 1;
  if (!onField) return std::nullopt;
  // Row comes first in a Square, so y is divided before x. In a 16-column VGA field x = 187 gives
  // 19 / 19 = column 1, and the last x, 471, gives 303 / 19 = column 15.
  return art::Square{(at.y - originY) / layout.pointerPitchY,
                     (at.x - originX) / layout.pointerPitchX};
}

}  // namespace game

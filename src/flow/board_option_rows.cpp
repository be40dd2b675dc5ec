// The option rows of the opening screen: their tables, their drawing and the ten operations.
#include "flow/board_option_rows.h"

#include <cstdint>
#include <limits>

#include "game/board_rules.h"
#include "platform/number_format.h"
#include "toolkit/button_drawing.h"
#include "toolkit/palette.h"
#include "toolkit/pointer.h"

namespace flow {
namespace {

using B = BoardOptions;

// clang-format off
// label, option, panel, labelBox, upButton, downButton, valueBox, textLine
constexpr OptionRowTable kVgaRows{{{
    {"ROWS ",     &B::rows,            {395, 176, 600, 221}, {401, 182, 499, 215}, {509, 182, 532, 198}, {509, 200, 532, 216}, {542, 182, 590, 216}, 13},
    {"COLUMNS",   &B::columns,         {395, 224, 600, 269}, {401, 230, 499, 263}, {509, 230, 532, 246}, {509, 248, 532, 264}, {542, 230, 590, 264}, 16},
    {"MINES ",    &B::mineCount,       {395, 272, 600, 317}, {401, 278, 499, 311}, {509, 278, 532, 294}, {509, 296, 532, 312}, {542, 278, 590, 312}, 19},
    {"GOLD BARS", &B::goldCount,       {395, 320, 600, 365}, {401, 326, 499, 359}, {509, 326, 532, 342}, {509, 344, 532, 360}, {542, 326, 590, 360}, 22},
    {"COLOR ",    &B::backgroundColor, {395, 368, 600, 413}, {401, 374, 499, 407}, {509, 374, 532, 390}, {509, 392, 532, 408}, {542, 374, 590, 408}, 25},
}}, 5, 53, 70};

// Neighbouring rows lie 42 pixels apart, which is three text rows of 14 pixels, so textLine grows
// by 3 while every rectangle moves by 42. Moving a row means changing both, or its text leaves its
// boxes.
constexpr OptionRowTable kEgaRows{{{
    {"ROWS ",     &B::rows,            {395, 128, 600, 162}, {401, 133, 499, 157}, {509, 133, 532, 144}, {509, 147, 532, 157}, {542, 133, 590, 157}, 11},
    {"COLUMNS",   &B::columns,         {395, 170, 600, 204}, {401, 175, 499, 199}, {509, 175, 532, 186}, {509, 189, 532, 199}, {542, 175, 590, 199}, 14},
    {"MINES ",    &B::mineCount,       {395, 212, 600, 246}, {401, 217, 499, 241}, {509, 217, 532, 228}, {509, 231, 532, 241}, {542, 217, 590, 241}, 17},
    {"GOLD BARS", &B::goldCount,       {395, 254, 600, 288}, {401, 259, 499, 283}, {509, 259, 532, 270}, {509, 273, 532, 283}, {542, 259, 590, 283}, 20},
    {"COLOR ",    &B::backgroundColor, {395, 296, 600, 330}, {401, 301, 499, 325}, {509, 301, 532, 312}, {509, 315, 532, 325}, {542, 301, 590, 325}, 23},
}}, 5, 53, 70};

// The CGA panel and label box are one rectangle; there is no COLOR row.
constexpr OptionRowTable kCgaRows{{{
    {"ROWS ",     &B::rows,            {188,  74, 252,  92}, {188,  74, 252,  92}, {254,  71, 275,  82}, {254,  84, 275,  95}, {277,  74, 314,  92}, 11},
    {"COLUMNS",   &B::columns,         {188, 106, 252, 124}, {188, 106, 252, 124}, {254, 103, 275, 114}, {254, 116, 275, 127}, {277, 106, 314, 124}, 15},
    {"MINES ",    &B::mineCount,       {188, 138, 252, 156}, {188, 138, 252, 156}, {254, 135, 275, 146}, {254, 148, 275, 159}, {277, 138, 314, 156}, 19},
    {"GOLD ",     &B::goldCount,       {188, 170, 252, 188}, {188, 170, 252, 188}, {254, 167, 275, 178}, {254, 180, 275, 191}, {277, 170, 314, 188}, 23},
    {},
}}, 4, 25, 37};
// clang-format on

constexpr bool fits16(std::int32_t value) {
  // Both ends are allowed, so 32767 passes and 32768 does not. The parameter is 32 bits wide so
  // that a value just past the limit arrives here unwrapped.
  return value >= std::numeric_limits<std::int16_t>::min() &&
         value <= std::numeric_limits<std::int16_t>::max();
}

// Whether the operation may change the options as they are now.
// The down buttons of ROWS and COLUMNS, and the up buttons of MINES and GOLD BARS, keep the
// board's room for its mines, gold bars and free squares.
constexpr bool allowed(OptionOperation operation, const BoardOptions& o, int maxRows,
                       int maxColumns) {
  using game::hasRoomFor;
  // Each limit is tested on the value before the step: with maxRows 20, RowsUp passes at 19 and is
  // refused at 20.
  switch (operation) {
    case OptionOperation::RowsUp:
      return o.rows < maxRows;
    case OptionOperation::RowsDown:
      // The test against 1 comes first, so hasRoomFor is not asked about a board of 0 rows.
      return o.rows > 1 && hasRoomFor(o.rows - 1, o.columns, o.mineCount, o.goldCount);
    case OptionOperation::ColumnsUp:
      return o.columns < maxColumns;
    case OptionOperation::ColumnsDown:
      return o.columns > 1 && hasRoomFor(o.rows, o.columns - 1, o.mineCount, o.goldCount);
    case OptionOperation::MinesUp:
      return hasRoomFor(o.rows, o.columns, o.mineCount + 1, o.goldCount);
    case OptionOperation::GoldUp:
      return hasRoomFor(o.rows, o.columns, o.mineCount, o.goldCount + 1);
    case OptionOperation::MinesDown:
      // At least one mine stays on the board, and likewise one gold bar below: a count of 2 may
      // drop to 1, a count of 1 stays.
      return o.mineCount > 1;
    case OptionOperation::GoldDown:
      return o.goldCount > 1;
    case OptionOperation::ColorUp:
      // The colour is kept within 0 to 63. Each direction tests only its own end, so a value
      // beyond the range can still be stepped back: 70 may go down to 69 but not up.
      return o.backgroundColor < 63;
    case OptionOperation::ColorDown:
      return o.backgroundColor > 0;
  }
  // Reached only by a value that is none of the ten operations, which is refused.
  return false;
}

// Gives a pointer to the member, not its value, so that changedOptions can read and write
// whichever option the operation concerns with the same code for all ten.
constexpr std::int16_t BoardOptions::*operationField(OptionOperation operation) {
  switch (operation) {
    case OptionOperation::RowsUp:
    case OptionOperation::RowsDown:
      return &B::rows;
    case OptionOperation::ColumnsUp:
    case OptionOperation::ColumnsDown:
      return &B::columns;
    case OptionOperation::MinesUp:
    case OptionOperation::MinesDown:
      return &B::mineCount;
    case OptionOperation::GoldUp:
    case OptionOperation::GoldDown:
      return &B::goldCount;
    case OptionOperation::ColorUp:
    case OptionOperation::ColorDown:
      return &B::backgroundColor;
  }
  return &B::rows;
}

// The up operations have even numbers, each followed by its down operation.
constexpr bool isUp(OptionOperation operation) {
  // This parity and the halving in optionRowIndex both rest on the order of OptionOperation; an
  // operation inserted out of pairs would break the two together.
  return static_cast<int>(operation) % 2 == 0;
}

}  // namespace

// The reference is to a constant table that lasts for the whole run, so callers may keep it and
// references to its rows.
const OptionRowTable& optionRowTable(platform::Adapter adapter) {
  switch (adapter) {
    case platform::Adapter::Ega:
      return kEgaRows;
    case platform::Adapter::Cga:
      return kCgaRows;
    case platform::Adapter::Vga:
      break;
  }
  return kVgaRows;
}

// The condition is checked first and the step is made on a copy, so the caller's options stay as
// they were whether the change is granted or refused.
std::optional<BoardOptions> changedOptions(OptionOperation operation, const BoardOptions& options,
                                           int maxRows, int maxColumns) {
  if (!allowed(operation, options, maxRows, maxColumns)) return std::nullopt;
  BoardOptions changed = options;
  // A reference into the copy, so the assignment below changes the result itself.
  std::int16_t& field = changed.*operationField(operation);
  // Worked out in 32 bits, so that 32767 + 1 gives 32768 for fits16 to refuse before the value is
  // narrowed.
  const std::int32_t value = std::int32_t{field} + (isUp(operation) ? 1 : -1);
  // Only values from outside the limits could leave 16 bits; such a change is refused.
  if (!fits16(value)) return std::nullopt;
  field = static_cast<std::int16_t>(value);
  return changed;
}

// Each pair shares a row: GoldUp is 6 and GoldDown is 7, and both halve to index 3, the gold row.
int optionRowIndex(OptionOperation operation) {
  return static_cast<int>(operation) / 2;
}

// The result refers into the table passed in and lives no longer than it. For a COLOR operation
// the CGA table yields its empty fifth row, so callers compare the index with rowCount first.
const toolkit::ButtonRecord& operationButton(const OptionRowTable& table,
                                             OptionOperation operation) {
  const OptionRow& row = table.rows[static_cast<std::size_t>(optionRowIndex(operation))];
  return isUp(operation) ? row.upButton : row.downButton;
}

// The fixed width matters when a value is printed over the old one: going from 10 to 9, the
// leading blank wipes out the 1.
std::string formatOptionValue(std::int16_t value) {
  return platform::formatUsing("###", value);
}

void drawOptionRows(const toolkit::Screen& screen, const BoardOptions& options) {
  platform::DisplayAdapter& display = screen.display();
  const OptionRowTable& table = optionRowTable(screen.adapter);
  for (const OptionRow& row : table.shown()) {
    // The panel goes first because the boxes and buttons lie on top of it or, on CGA, share its
    // rectangle.
    toolkit::drawButtonFace(screen, row.panel);
    toolkit::drawSunkenPanel(screen, row.labelBox);
    toolkit::drawValueWindow(screen, row.labelBox);
    toolkit::drawButton(screen, row.upButton);
    toolkit::drawUpArrow(screen, row.upButton);
    toolkit::drawButton(screen, row.downButton);
    toolkit::drawDownArrow(screen, row.downButton);
    toolkit::drawSunkenPanel(screen, row.valueBox);
    toolkit::drawValueWindow(screen, row.valueBox);
    // The text comes last, since the boxes painted above would cover it.
    display.locate(row.textLine, table.labelColumn);
    display.print(row.label);
    display.locate(row.textLine, table.valueColumn);
    display.print(formatOptionValue(options.*row.value));
  }
}

void applyOptionOperation(const toolkit::Screen& screen, BoardOptions& options,
                          OptionOperation operation) {
  const OptionRowTable& table = optionRowTable(screen.adapter);
  // Hidden before anything is drawn and shown again at the single exit below. A return added in
  // between would leave the pointer hidden.
  toolkit::hidePointer(screen);
  const int rowIndex = optionRowIndex(operation);
  // CGA has no COLOR row, so its two operations do nothing there.
  if (rowIndex < table.rowCount) {
    // Decided before the button is pressed, so a refused change shows no press.
    const std::optional<BoardOptions> changed =
        changedOptions(operation, options, screen.profile().maxRows, screen.profile().maxColumns);
    if (changed) {
      const OptionRow& row = table.rows[static_cast<std::size_t>(rowIndex)];
      toolkit::pressButton(screen, operationButton(table, operation));
      // Must come before the colours and the printed value, which both read the new options.
      options = *changed;
      if (row.value == &B::backgroundColor)
        toolkit::applyColors(screen, toolkit::attribute::Black, options.backgroundColor);
      platform::DisplayAdapter& display = screen.display();
      // Only the number is reprinted; the boxes and the label keep what drawOptionRows painted.
      display.locate(row.textLine, table.valueColumn);
      display.print(formatOptionValue(options.*row.value));
    }
  }
  toolkit::showPointer(screen);
}

}  // namespace flow

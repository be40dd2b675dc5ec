// The option rows of the opening screen (ROWS, COLUMNS, MINES, GOLD BARS, COLOR): their
// rectangles per profile, their drawing, and the ten up and down operations.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/board_options.h"
#include "platform/video_mode.h"
#include "toolkit/button_record.h"
#include "toolkit/screen.h"

namespace flow {

using game::BoardOptions;

struct OptionRow {
  std::string_view label;
  std::int16_t BoardOptions::*value;  // the option the row shows and changes
  toolkit::ButtonRecord panel;
  toolkit::ButtonRecord labelBox;
  toolkit::ButtonRecord upButton;
  toolkit::ButtonRecord downButton;
  toolkit::ButtonRecord valueBox;
  int textLine;  // text row of the label and the value
};

// The rows of a profile, top to bottom, and the text columns of labels and values.
struct OptionRowTable {
  std::array<OptionRow, 5> rows;
  int rowCount;  // CGA has no COLOR row
  int labelColumn;
  int valueColumn;
  std::span<const OptionRow> shown() const { return {rows.data(), std::size_t(rowCount)}; }
};

const OptionRowTable& optionRowTable(platform::Adapter adapter);

// The ten operations, in the order of the focus numbers 6 to 15.
enum class OptionOperation {
  RowsUp,
  RowsDown,
  ColumnsUp,
  ColumnsDown,
  MinesUp,
  MinesDown,
  GoldUp,
  GoldDown,
  ColorUp,
  ColorDown,
};

// The options after one operation, or nothing when its condition refuses the change. The
// conditions compare strictly, as the menu always did; sums and products are worked out
// exactly (within the option limits that is the same as the DOS program's 16-bit sums).
std::optional<BoardOptions> changedOptions(OptionOperation operation, const BoardOptions& options,
                                           int maxRows, int maxColumns);

// The row an operation belongs to (its index in the table) and the button it presses.
int optionRowIndex(OptionOperation operation);
const toolkit::ButtonRecord& operationButton(const OptionRowTable& table,
                                             OptionOperation operation);

// A value as the row shows it: right-aligned in three character cells.
std::string formatOptionValue(std::int16_t value);

// Every row with its current value (after the menu buttons of the opening screen).
void drawOptionRows(const toolkit::Screen& screen, const BoardOptions& options);

// One of the ten operations (rowsUp ... colorDown) with its press and the new value printed,
// the pointer hidden meanwhile; a refused change does nothing at all. A COLOR change shows the
// new background at once.
void applyOptionOperation(const toolkit::Screen& screen, BoardOptions& options,
                          OptionOperation operation);

}  // namespace flow

// The display adapter's three fonts, chosen by character cell height.
#include "platform/console_font.h"

#include "platform/console_font_tables.h"

namespace platform {

const ConsoleFont& consoleFont(int cellHeight) {
  static const ConsoleFont kFont16{16, font_tables::kConsoleFont16};
  static const ConsoleFont kFont14{14, font_tables::kConsoleFont14};
  static const ConsoleFont kFont8{8, font_tables::kConsoleFont8};
  switch (cellHeight) {
    case 14:
      return kFont14;
    case 8:
      return kFont8;
    default:
      return kFont16;
  }
}

}  // namespace platform

// The player's records as the page shows them in its panel under the picture: the program
// reads the records' text (the same text the window keeps in a file, platform/game_records.h),
// the page lays out what it is handed.
#pragma once

#include <string>
#include <string_view>

namespace platform::web {

// The name the records' text is stored by in the page's storage, beside zr.def and zr.tmp.
inline constexpr std::string_view kRecordsStoreName = "records";

// The panel of a stored records text (empty: none yet) as JSON for the page:
//   {"boards": [["4 × 6, 3 mines, 2 gold bars", "3", "1", "0:02"], ...], "problem": ""}
// the rows of recordRows; a text that is refused gives no rows and its reason in "problem".
std::string recordsPanelJson(std::string_view storedText);
// The same for records the page cannot read at all (`problem` says why).
std::string refusedRecordsPanelJson(std::string_view problem);

}  // namespace platform::web

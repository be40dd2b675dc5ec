// The records' panel of the page, as JSON.
#include "platform/web/records_panel.h"

#include "platform/game_records.h"
#include "platform/web/page_contract.h"

namespace platform::web {

// Turns the stored records text into the panel's JSON, an array of rows of quoted cells, or hands
// the parser's reason to refusedRecordsPanelJson when the text is refused.
std::string recordsPanelJson(std::string_view storedText) {
  const RecordsRead read = parseRecords(storedText);
  if (!read.records) return refusedRecordsPanelJson(read.error);
  std::string boards;
  for (const RecordRow& row : recordRows(*read.records)) {
    std::string cells;
    // Even an empty cell adds its two quotes, so `cells` is empty only before the first one.
    for (const std::string& cell : row) cells += (cells.empty() ? "" : ",") + jsonString(cell);
    boards += (boards.empty() ? "[" : ",[") + cells + "]";
  }
  return R"({"boards":[)" + boards + R"(],"problem":""})";
}

std::string refusedRecordsPanelJson(std::string_view problem) {
  return R"({"boards":[],"problem":)" + jsonString(problem) + "}";
}

}  // namespace platform::web

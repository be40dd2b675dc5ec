// The DOS current directory of the page: the program's files kept in the browser.
#include "platform/web/browser_file_store.h"

#include <optional>
#include <string>

#include "platform/web/page_bridge.h"

namespace platform::web {

FileReadResult BrowserFileStore::read(std::string_view name) const {
  std::optional<std::string> bytes = readStoredFile(name);
  if (!bytes) return FileReadResult{FileStatus::NotFound, {}, {}};
  return FileReadResult{FileStatus::Ok, std::move(*bytes), {}};
}

FileWriteResult BrowserFileStore::replace(std::string_view name, std::string_view bytes) {
  if (writeStoredFile(name, bytes)) return FileWriteResult{true, {}};
  return FileWriteResult{false, "cannot write " + std::string(name) +
                                    ": the browser keeps no more files "
                                    "for this page"};
}

}  // namespace platform::web

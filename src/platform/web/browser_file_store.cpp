// The DOS current directory of the page: the program's files kept in the browser.
#include "platform/web/browser_file_store.h"

#include <optional>
#include <string>

#include "platform/web/page_bridge.h"

namespace platform::web {

// The two fields of StoredFile decide the status: bytes mean Ok, even for an empty file, because
// the optional is then set but holds an empty string. Without bytes, an empty problem means
// NotFound and a filled one becomes the Error's reason.
FileReadResult BrowserFileStore::read(std::string_view name) const {
  StoredFile stored = readStoredFile(name);
  if (stored.bytes) return FileReadResult{FileStatus::Ok, std::move(*stored.bytes), {}};
  if (stored.problem.empty()) return FileReadResult{FileStatus::NotFound, {}, {}};
  return FileReadResult{
      FileStatus::Error, {}, "cannot read " + std::string(name) + ": " + stored.problem};
}

// The switch has no default: NoStorage breaks out to the last return, which also answers for a
// number outside the enum, since writeStoredFile casts the page's answer without a check.
FileWriteResult BrowserFileStore::replace(std::string_view name, std::string_view bytes) {
  switch (writeStoredFile(name, bytes)) {
    case StoreOutcome::Kept:
      return FileWriteResult{true, {}};
    case StoreOutcome::StorageFull:
      return FileWriteResult{false, "cannot write " + std::string(name) +
                                        ": the browser's storage for this page is full"};
    case StoreOutcome::NoStorage:
      break;
  }
  return FileWriteResult{
      false, "cannot write " + std::string(name) + ": the browser keeps no files for this page"};
}

}  // namespace platform::web

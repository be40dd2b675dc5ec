// The DOS current directory of the page: the program's files kept in the browser.
#pragma once

#include <string_view>

#include "platform/text_files.h"

namespace platform::web {

// "zr.def" and "zr.tmp" live in the page's local storage, byte for byte, and outlast a
// reload. A browser that keeps nothing for the page reads as an empty folder, and every
// write fails with a message that says so, or that the storage is full. A stored text with a
// character that is no byte is no file: reading it is refused, never cut to bytes.
class BrowserFileStore final : public FileStore {
 public:
  BrowserFileStore() : FileStore(".") {}

  FileReadResult read(std::string_view name) const override;
  // One store of the whole file: the old one stays whole unless the new one is kept.
  FileWriteResult replace(std::string_view name, std::string_view bytes) override;
};

}  // namespace platform::web

// The page's contract: what the program hands the page's script at its start.
#include "platform/web/page_contract.h"

#include <algorithm>
#include <cassert>
#include <cstdio>

#include "platform/mouse_driver.h"
#include "platform/web/dom_key_mapping.h"
#include "platform/web/page_event.h"

namespace platform::web {

std::string jsonString(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // Room for the backslash, the u, four digits and the ending zero: seven characters.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// Every section enters through here. `value` must already be JSON, because json() inserts it
// without quoting. The assert enforces unique names only in builds that keep asserts; a repeated
// name would put the same key into the object twice.
PageContract& PageContract::add(std::string_view section, std::string value) {
  assert(std::none_of(sections_.begin(), sections_.end(),
                      [section](const auto& kept) { return kept.first == section; }));
  sections_.emplace_back(section, std::move(value));
  return *this;
}

PageContract& PageContract::numbers(std::string_view section,
                                    std::initializer_list<Number> entries) {
  return numbersOf(section, entries);
}

PageContract& PageContract::texts(std::string_view section, std::initializer_list<Text> entries) {
  std::string value = "{";
  for (const Text& entry : entries) {
    // The opening brace alone has size 1, so the comma is written only from the second entry on.
    if (value.size() > 1) value += ",";
    value += jsonString(entry.name) + ":" + jsonString(entry.text);
  }
  return add(section, value + "}");
}

PageContract& PageContract::list(std::string_view section,
                                 const std::vector<std::string>& entries) {
  std::string value = "[";
  for (const std::string& entry : entries) {
    if (value.size() > 1) value += ",";
    value += jsonString(entry);
  }
  return add(section, value + "]");
}

// Adds through add(), so a section present in both contracts trips its assert. `other` must be a
// different object, since sections_ grows while the loop walks the other's.
PageContract& PageContract::merge(const PageContract& other) {
  for (const auto& [section, value] : other.sections_) add(section, value);
  return *this;
}

// Sections appear in the order they were added; a contract without sections gives "{}". Only the
// names are quoted here, as the values are JSON already.
std::string PageContract::json() const {
  std::string text = "{";
  for (const auto& [section, value] : sections_) {
    if (text.size() > 1) text += ",";
    text += jsonString(section) + ":" + value;
  }
  return text + "}";
}

// The two tables from page_event.h go through the numbersOf template, which casts their values
// itself. Number holds a plain int, so the StoreOutcome values need their casts here. Taking every
// number from the C++ constants keeps the page in step when one changes.
PageContract frontEndContract() {
  PageContract contract;
  contract.numbersOf("eventKinds", kPageEventKinds)
      .numbersOf("modifiers", kPageModifiers)
      .numbers("buttons", {{"Left", kLeftButton}, {"Right", kRightButton}})
      .list("namedKeys", namedDomKeys())
      .numbers("storeOutcomes", {{"Kept", static_cast<int>(StoreOutcome::Kept)},
                                 {"StorageFull", static_cast<int>(StoreOutcome::StorageFull)},
                                 {"NoStorage", static_cast<int>(StoreOutcome::NoStorage)}})
      .numbers("storedSize",
               {{"NoSuchFile", kNoSuchStoredFile}, {"NotBytes", kStoredFileNotBytes}});
  return contract;
}

// With no default case, a compiler that checks switches can point out a Notice added without a
// name. The empty string after the switch answers for a value outside the enum.
std::string_view pageNameOf(Notice notice) {
  switch (notice) {
    case Notice::SetupSaved:
      return "SetupSaved";
    case Notice::GameSaved:
      return "GameSaved";
    case Notice::SavedGameLoaded:
      return "SavedGameLoaded";
    case Notice::ExitScreenWaiting:
      return "ExitScreenWaiting";
  }
  return "";
}

// These strings are what the page's script receives, so a renamed one has to change there too; the
// enumerators can be renumbered freely.
std::string_view pageNameOf(EndCause cause) {
  switch (cause) {
    case EndCause::Ended:
      return "Ended";
    case EndCause::F12:
      return "F12";
    case EndCause::Exit:
      return "Exit";
    case EndCause::Boss:
      return "Boss";
    case EndCause::CannotRun:
      return "CannotRun";
    case EndCause::ScriptRanOut:
      return "ScriptRanOut";
    case EndCause::Signal:
      return "Signal";
  }
  return "";
}

}  // namespace platform::web
